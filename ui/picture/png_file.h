// PNG files for the headless backend, the tools and reference-image tests
// (native builds only; libpng).
#pragma once
#include <string>

#include "ui/picture/bitmap.h"

namespace ui {

// Writes an 8-bit RGB PNG. Throws std::runtime_error when the file cannot be written.
void WritePng(const std::string& path, const Bitmap& picture);
// Reads any PNG as opaque RGB (alpha is dropped, not blended). Throws
// std::runtime_error when the file is missing, damaged or absurdly large.
Bitmap ReadPng(const std::string& path);

}  // namespace ui
