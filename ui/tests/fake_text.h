// A text rasterizer for pixel tests: every character is a solid block of ink
// (width = height / 2 for ASCII, = height otherwise, one pixel of gap at the
// right), so text lands on exactly known pixels whatever fonts are installed.
#pragma once
#include <memory>

#include "ui/text/text_rasterizer.h"

namespace ui::testing {

std::unique_ptr<TextRasterizer> CreateBlockTextRasterizer();

}  // namespace ui::testing
