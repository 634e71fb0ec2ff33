// JPEG through libjpeg; BMP and ICO written field by field, little-endian.
#include "tools/artgen/writers.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <jpeglib.h>

namespace artgen {
namespace {

uint8_t ToByte(float v) { return uint8_t(std::clamp(std::lround(v), 0l, 255l)); }

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// BITMAPINFOHEADER; icons store twice the height (colour rows, then the mask).
void PutInfoHeader(std::vector<uint8_t>& out, int width, int height, int bits, uint32_t image_size,
                   uint32_t colours) {
  Put32(out, 40);
  Put32(out, uint32_t(width));
  Put32(out, uint32_t(height));
  Put16(out, 1);
  Put16(out, uint32_t(bits));
  Put32(out, 0);  // BI_RGB
  Put32(out, image_size);
  Put32(out, 2835);  // 72 dpi, as most editors write it
  Put32(out, 2835);
  Put32(out, colours);
  Put32(out, 0);
}

int Stride(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

void PutAndMask(std::vector<uint8_t>& out, int width, int height, const std::vector<bool>& opaque) {
  int stride = Stride(width, 1);
  for (int y = height - 1; y >= 0; --y) {
    std::vector<uint8_t> row(size_t(stride), 0);
    for (int x = 0; x < width; ++x)
      if (!opaque[ui::PixelIndex(x, y, width)]) row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
    out.insert(out.end(), row.begin(), row.end());
  }
}

std::vector<uint8_t> IconFile(int width, int height, int colours, int bits, const std::vector<uint8_t>& image) {
  std::vector<uint8_t> out;
  Put16(out, 0);
  Put16(out, 1);  // icon
  Put16(out, 1);  // one image
  out.push_back(uint8_t(width));
  out.push_back(uint8_t(height));
  out.push_back(uint8_t(colours));  // 0 means 256 or more
  out.push_back(0);
  Put16(out, 1);
  Put16(out, uint32_t(bits));
  Put32(out, uint32_t(image.size()));
  Put32(out, 6 + 16);
  out.insert(out.end(), image.begin(), image.end());
  return out;
}

}  // namespace

std::vector<uint8_t> EncodeJpeg(const Canvas& canvas, JpegOptions options) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = JDIMENSION(canvas.width);
  cinfo.image_height = JDIMENSION(canvas.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, options.quality, TRUE);
  cinfo.optimize_coding = TRUE;
  if (options.full_chroma) {
    // The float transform rounds less than the integer one: flat areas stay exact.
    cinfo.dct_method = JDCT_FLOAT;
    for (int c = 0; c < 3; ++c) {
      cinfo.comp_info[c].h_samp_factor = 1;
      cinfo.comp_info[c].v_samp_factor = 1;
    }
  }
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row(size_t(canvas.width) * 3);
  while (cinfo.next_scanline < cinfo.image_height) {
    int y = int(cinfo.next_scanline);
    for (int x = 0; x < canvas.width; ++x) {
      const Rgb& p = canvas.At(x, y);
      row[size_t(x) * 3] = ToByte(p.r);
      row[size_t(x) * 3 + 1] = ToByte(p.g);
      row[size_t(x) * 3 + 2] = ToByte(p.b);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::vector<uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return out;
}

std::vector<uint8_t> EncodeBmp8(const Indexed& picture) {
  int stride = Stride(picture.width, 8);
  uint32_t pixel_bytes = uint32_t(stride * picture.height);
  uint32_t offset = 14 + 40 + 256 * 4;
  std::vector<uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + pixel_bytes);
  Put32(out, 0);
  Put32(out, offset);
  PutInfoHeader(out, picture.width, picture.height, 8, pixel_bytes, 256);
  for (int i = 0; i < 256; ++i) {
    Rgb8 c = i < int(picture.palette.size()) ? picture.palette[size_t(i)] : Rgb8{};
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
  }
  for (int y = picture.height - 1; y >= 0; --y) {
    for (int x = 0; x < stride; ++x) out.push_back(x < picture.width ? picture.At(x, y) : 0);
  }
  return out;
}

std::vector<uint8_t> EncodeIco24(const Canvas& canvas, const std::vector<bool>& opaque) {
  int w = canvas.width, h = canvas.height, stride = Stride(w, 24);
  std::vector<uint8_t> image;
  uint32_t size = uint32_t(stride * h + Stride(w, 1) * h);
  PutInfoHeader(image, w, h * 2, 24, size, 0);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const Rgb& p = canvas.At(x, y);
      bool on = opaque[ui::PixelIndex(x, y, w)];
      image.push_back(on ? ToByte(p.b) : 0);
      image.push_back(on ? ToByte(p.g) : 0);
      image.push_back(on ? ToByte(p.r) : 0);
    }
    for (int pad = w * 3; pad < stride; ++pad) image.push_back(0);
  }
  PutAndMask(image, w, h, opaque);
  return IconFile(w, h, 0, 24, image);
}

std::vector<uint8_t> EncodeIco4(const Indexed& picture, const std::vector<bool>& opaque) {
  int w = picture.width, h = picture.height, stride = Stride(w, 4);
  std::vector<uint8_t> image;
  uint32_t size = uint32_t(stride * h + Stride(w, 1) * h);
  PutInfoHeader(image, w, h * 2, 4, size, 16);
  for (int i = 0; i < 16; ++i) {
    Rgb8 c = i < int(picture.palette.size()) ? picture.palette[size_t(i)] : Rgb8{};
    image.push_back(c.b);
    image.push_back(c.g);
    image.push_back(c.r);
    image.push_back(0);
  }
  for (int y = h - 1; y >= 0; --y) {
    std::vector<uint8_t> row(size_t(stride), 0);
    for (int x = 0; x < w; ++x) {
      // See-through pixels carry colour 0 so the screen shows unchanged through them.
      uint8_t v = opaque[ui::PixelIndex(x, y, w)] ? uint8_t(picture.At(x, y) & 15) : 0;
      row[size_t(x / 2)] |= uint8_t(x % 2 == 0 ? v << 4 : v);
    }
    image.insert(image.end(), row.begin(), row.end());
  }
  PutAndMask(image, w, h, opaque);
  return IconFile(w, h, 16, 4, image);
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace artgen
