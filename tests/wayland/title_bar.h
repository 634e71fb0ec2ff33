// A window's title bar in a compositor's screenshot: the band right above
// the window's content, whatever draws it (the compositor, or libdecor).
#pragma once
#include "tests/display/xvfb.h"
#include "tests/x11/scene_probe.h"

namespace e2e {

// What the band above `content` shows that a title bar would not: empty when
// across the content's width it is not the desktop (the colour of the
// screenshot's corner farthest from the window), is mostly one colour, the
// bar's, and holds a caption (pixels far from it); and when below the content
// the desktop shows again.
Mismatches TitleBarMismatches(const Screenshot& shot, const Area& content);

}  // namespace e2e
