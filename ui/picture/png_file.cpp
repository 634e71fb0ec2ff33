// PNG reading and writing through libpng's simplified interface.
#include "ui/picture/png_file.h"

#include <png.h>

#include <stdexcept>
#include <vector>

#include "ui/picture/picture_limits.h"

namespace ui {
namespace {

[[noreturn]] void Fail(const char* what, const std::string& path, png_image& image) {
  std::string text = what;
  text.append(" ").append(path).append(": ").append(image.message);
  png_image_free(&image);
  throw std::runtime_error(text);
}

}  // namespace

void WritePng(const std::string& path, const Bitmap& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(picture.pixels.size() * 3);
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    rgb[3 * i] = static_cast<uint8_t>(picture.pixels[i] >> 16);
    rgb[3 * i + 1] = static_cast<uint8_t>(picture.pixels[i] >> 8);
    rgb[3 * i + 2] = static_cast<uint8_t>(picture.pixels[i]);
  }
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
    Fail("cannot write PNG", path, image);
  }
}

Bitmap ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) Fail("cannot read PNG", path, image);
  if (!PictureSizeAcceptable(image.width, image.height)) {
    png_image_free(&image);
    throw std::runtime_error("PNG too large: " + path);
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    Fail("cannot read PNG", path, image);
  }
  Bitmap picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.pixels.resize(PixelCount(picture.width, picture.height));
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    picture.pixels[i] = Rgb(rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2]);
  }
  return picture;
}

}  // namespace ui
