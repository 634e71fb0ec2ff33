// Writing the generator's pictures in the formats the programs read: JPEG via
// libjpeg, and the Windows bitmap and icon formats, laid out by hand.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/artgen/canvas.h"

namespace artgen {

struct Rgb8 {
  uint8_t r = 0, g = 0, b = 0;
};

// A palette picture: one byte per pixel, top-down rows.
struct Indexed {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> index;
  std::vector<Rgb8> palette;  // up to 256 entries; unused ones are written black

  Indexed(int w, int h) : width(w), height(h), index(ui::PixelCount(w, h), 0) {}
  uint8_t& At(int x, int y) { return index[ui::PixelIndex(x, y, width)]; }
  uint8_t At(int x, int y) const { return index[ui::PixelIndex(x, y, width)]; }
};

struct JpegOptions {
  int quality = 92;
  // Flat colours and thin black lines stay exact only without chroma
  // subsampling, so the drawing and the car switch it off.
  bool full_chroma = false;
};

std::vector<uint8_t> EncodeJpeg(const Canvas& canvas, JpegOptions options);
// 8 bits per pixel with a 256-colour palette, bottom-up rows.
std::vector<uint8_t> EncodeBmp8(const Indexed& picture);
// One 24-bit image with its AND mask; `opaque[i]` false makes pixel i see-through.
std::vector<uint8_t> EncodeIco24(const Canvas& canvas, const std::vector<bool>& opaque);
// One 4-bit image with the given 16-colour palette and its AND mask.
std::vector<uint8_t> EncodeIco4(const Indexed& picture, const std::vector<bool>& opaque);

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace artgen
