// A decoded picture: top-down rows of 0x00RRGGBB pixels.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/pixel_index.h"

namespace ui {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // width * height, row 0 at the top

  // Decoded from a one-bit Windows bitmap: such a picture's transparent colour
  // is white whatever its bottom-left pixel shows.
  bool monochrome = false;

  // A JPEG kept as its file's bytes (KeepJpegEncoded) and decoded row by row
  // as it is drawn; `pixels` is empty then. A full-screen backdrop so costs
  // its file's size instead of four bytes a pixel between its redraws.
  std::shared_ptr<const std::vector<uint8_t>> encoded_jpeg;

  bool Empty() const { return width <= 0 || height <= 0; }
  uint32_t At(int x, int y) const { return pixels[PixelIndex(x, y, width)]; }
  uint32_t& At(int x, int y) { return pixels[PixelIndex(x, y, width)]; }
  uint32_t BottomLeft() const { return At(0, height - 1); }
  // The colour a transparent picture leaves undrawn.
  uint32_t TransparentColor() const { return monochrome ? 0xFFFFFFu : BottomLeft(); }
};

constexpr uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b) {
  return uint32_t{r} << 16 | uint32_t{g} << 8 | uint32_t{b};
}

}  // namespace ui
