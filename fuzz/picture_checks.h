// The promises every decoded picture keeps, shared by the picture targets.
#pragma once
#include <string>

#include "fuzz/fuzz_input.h"
#include "ui/picture/bitmap.h"
#include "ui/picture/picture_limits.h"

namespace tavrel_fuzz {

// Within the decoder's own size limits, one 0x00RRGGBB value for each pixel.
inline void RequireSoundPicture(const ui::Bitmap& picture) {
  Require(!picture.Empty(), "a decoded picture has pixels");
  Require(ui::PictureSizeAcceptable(picture.width, picture.height), "a decoded picture is within the size limits",
          std::to_string(picture.width) + "x" + std::to_string(picture.height));
  Require(picture.pixels.size() == static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height),
          "one pixel value for each pixel");
  for (uint32_t pixel : picture.pixels) Require(pixel <= 0xFFFFFFu, "pixels are 0x00RRGGBB");
}

inline bool SamePicture(const ui::Bitmap& a, const ui::Bitmap& b) {
  return a.width == b.width && a.height == b.height && a.monochrome == b.monochrome && a.pixels == b.pixels;
}

}  // namespace tavrel_fuzz
