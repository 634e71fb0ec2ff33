// Writing a picture as a JPEG file (the preview picture built into the program).
#pragma once
#include <string>

#include "ui/picture/bitmap.h"

namespace tavrel {

// Baseline JPEG at full chroma resolution; throws std::runtime_error when the
// file cannot be written.
void WriteJpeg(const std::string& path, const ui::Bitmap& picture, int quality);

}  // namespace tavrel
