// Building picture files in memory for the decoder tests: Windows bitmaps of
// any layout (also deliberately broken ones) and JPEGs encoded by libjpeg.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "ui/picture/bitmap.h"

namespace ui::test {

struct BmpLayout {
  int width = 3;
  int height = 2;
  int bits = 24;
  bool top_down = false;
  uint32_t header_size = 40;  // 12 (core), 40, 108 or 124
  uint32_t compression = 0;
  std::vector<uint32_t> palette;  // 0xRRGGBB
  uint32_t colours_used = 0;  // 0: the palette's own length when it is short
  std::array<uint32_t, 3> masks{};  // written after the header when compression is 3
};

inline void Put16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  out[at] = static_cast<uint8_t>(v);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}
inline void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// values: top row first; palette indices up to 8 bits, else the raw pixel value
// (0xRRGGBB for 24 and plain 32 bits). rle, when given, replaces the pixel rows.
inline std::vector<uint8_t> EncodeBmp(const BmpLayout& l, const std::vector<uint32_t>& values,
                                      const std::vector<uint8_t>& rle = {}) {
  const bool core = l.header_size == 12;
  const size_t entry = core ? 3 : 4;
  const size_t masks = l.compression == 3 && l.header_size == 40 ? 12 : 0;
  const size_t palette_at = 14 + l.header_size + masks;
  const size_t data_at = palette_at + l.palette.size() * entry;
  const size_t stride = (PixelCount(l.width, l.bits) + 31) / 32 * 4;
  const size_t data_size = rle.empty() ? stride * static_cast<size_t>(l.height) : rle.size();
  std::vector<uint8_t> out(data_at + data_size);
  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 2, static_cast<uint32_t>(out.size()));
  Put32(out, 10, static_cast<uint32_t>(data_at));
  Put32(out, 14, l.header_size);
  if (core) {
    Put16(out, 18, static_cast<uint32_t>(l.width));
    Put16(out, 20, static_cast<uint32_t>(l.height));
    Put16(out, 22, 1);
    Put16(out, 24, static_cast<uint32_t>(l.bits));
  } else {
    Put32(out, 18, static_cast<uint32_t>(l.width));
    Put32(out, 22, static_cast<uint32_t>(l.top_down ? -l.height : l.height));
    Put16(out, 26, 1);
    Put16(out, 28, static_cast<uint32_t>(l.bits));
    Put32(out, 30, l.compression);
    Put32(out, 34, static_cast<uint32_t>(data_size));
    const bool short_palette = !l.palette.empty() && l.palette.size() < (size_t{1} << l.bits);
    Put32(out, 46, l.colours_used ? l.colours_used : short_palette ? static_cast<uint32_t>(l.palette.size()) : 0);
    if (l.compression == 3) {
      for (size_t i = 0; i < 3; ++i) Put32(out, 54 + 4 * i, l.masks[i]);
    }
  }
  for (size_t i = 0; i < l.palette.size(); ++i) {
    out[palette_at + i * entry] = static_cast<uint8_t>(l.palette[i]);
    out[palette_at + i * entry + 1] = static_cast<uint8_t>(l.palette[i] >> 8);
    out[palette_at + i * entry + 2] = static_cast<uint8_t>(l.palette[i] >> 16);
  }
  if (!rle.empty()) {
    std::memcpy(out.data() + data_at, rle.data(), rle.size());
    return out;
  }
  for (int y = 0; y < l.height; ++y) {
    uint8_t* row = out.data() + data_at + RowStart(l.top_down ? y : l.height - 1 - y, static_cast<int>(stride));
    for (int x = 0; x < l.width; ++x) {
      const uint32_t v = values[PixelIndex(x, y, l.width)];
      switch (l.bits) {
        case 1: row[x / 8] |= static_cast<uint8_t>((v & 1) << (7 - x % 8)); break;
        case 4: row[x / 2] |= static_cast<uint8_t>((v & 0xF) << (x % 2 ? 0 : 4)); break;
        case 8: row[x] = static_cast<uint8_t>(v); break;
        default:
          for (int b = 0; b < l.bits / 8; ++b) row[x * (l.bits / 8) + b] = static_cast<uint8_t>(v >> (8 * b));
      }
    }
  }
  return out;
}

// libjpeg's compressor over the picture: `configure` adjusts the settings made
// by the defaults, `samples` writes one pixel's `components` samples.
template <typename Configure, typename Samples>
std::vector<uint8_t> CompressJpeg(const Bitmap& picture, int components, J_COLOR_SPACE space,
                                  Configure configure, Samples samples) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(picture.width);
  info.image_height = static_cast<JDIMENSION>(picture.height);
  info.input_components = components;
  info.in_color_space = space;
  jpeg_set_defaults(&info);
  configure(info);
  jpeg_start_compress(&info, TRUE);
  const size_t stride = static_cast<size_t>(components);
  std::vector<uint8_t> row(static_cast<size_t>(picture.width) * stride);
  while (info.next_scanline < info.image_height) {
    for (int x = 0; x < picture.width; ++x)
      samples(picture.At(x, static_cast<int>(info.next_scanline)), &row[static_cast<size_t>(x) * stride]);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<uint8_t> bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

// A JPEG of the picture, full chroma resolution so flat areas keep their colour.
inline std::vector<uint8_t> EncodeJpeg(const Bitmap& picture, int quality = 95, bool grey = false) {
  return CompressJpeg(
      picture, grey ? 1 : 3, grey ? JCS_GRAYSCALE : JCS_RGB,
      [&](jpeg_compress_struct& info) {
        jpeg_set_quality(&info, quality, TRUE);
        if (!grey) info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = 1;
      },
      [&](uint32_t p, uint8_t* out) {
        if (grey) {
          out[0] = static_cast<uint8_t>(p);
        } else {
          out[0] = static_cast<uint8_t>(p >> 16);
          out[1] = static_cast<uint8_t>(p >> 8);
          out[2] = static_cast<uint8_t>(p);
        }
      });
}

// A four-component JPEG of the picture, as editors write for print. With the
// Adobe marker the inks are stored inverted (255: no ink), as Adobe's files do;
// without it they are plain ink amounts. `ycck` stores it in the YCCK transform.
inline std::vector<uint8_t> EncodeCmykJpeg(const Bitmap& picture, bool adobe_marker, bool ycck = false) {
  return CompressJpeg(
      picture, 4, JCS_CMYK,
      [&](jpeg_compress_struct& info) {
        jpeg_set_colorspace(&info, ycck ? JCS_YCCK : JCS_CMYK);
        info.write_Adobe_marker = adobe_marker ? TRUE : FALSE;
        jpeg_set_quality(&info, 95, TRUE);
        for (int c = 0; c < 4; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
      },
      [&](uint32_t p, uint8_t* out) {
        const int rgb[3] = {static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF),
                            static_cast<int>(p & 0xFF)};
        const int white = std::max({rgb[0], rgb[1], rgb[2]});  // 255 - black ink
        for (size_t c = 0; c < 3; ++c) {
          const int paper = white == 0 ? 255 : rgb[c] * 255 / white;
          out[c] = static_cast<uint8_t>(adobe_marker ? paper : 255 - paper);
        }
        out[3] = static_cast<uint8_t>(adobe_marker ? white : 255 - white);
      });
}

inline Bitmap Filled(int width, int height, uint32_t colour) {
  Bitmap picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.assign(PixelCount(width, height), colour);
  return picture;
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace ui::test
