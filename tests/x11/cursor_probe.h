// Whether the pointer shows a cursor, read with the XFIXES extension: the
// cursor image the server currently displays, transparent or not.
#pragma once
#include <string>

namespace e2e {

// True when any pixel of the current cursor image is not fully transparent.
bool CursorIsVisible(const std::string& display);

}  // namespace e2e
