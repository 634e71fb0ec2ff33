// What a widget paints into: the framebuffer in device pixels and the scale
// that maps the widget's logical bounds onto it (PixelScale). A widget draws
// its part of a clip given in device pixels, every length and its text at the
// scale, so that the picture is sharp rather than stretched.
#pragma once
#include "ui/platform/pixel_scale.h"
#include "ui/platform/platform.h"

namespace ui {

struct Canvas {
  Surface surface;
  PixelScale scale;
};

}  // namespace ui
