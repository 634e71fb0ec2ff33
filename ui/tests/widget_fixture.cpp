/*
 * Compares two bitmaps row by row and makes bitmaps of a single colour, so that widget tests can
 * hold a captured frame against an expected picture.
 */
#include "ui/tests/widget_fixture.h"

#include <filesystem>

#include "ui/picture/png_file.h"

namespace ui::testing {

void ExpectSamePixels(const Bitmap& actual, const Bitmap& expected, const std::string& name) {
  // Sizes must match first, since the loop uses the same coordinates on both bitmaps; a mismatch
  // returns from here only, and the calling test goes on.
  ASSERT_EQ(actual.width, expected.width) << name;
  ASSERT_EQ(actual.height, expected.height) << name;
  // The top byte is masked off, so 0xFF102030 equals 0x102030.
  for (int y = 0; y < actual.height; ++y)
    for (int x = 0; x < actual.width; ++x)
      if ((actual.At(x, y) & 0xFFFFFF) != (expected.At(x, y) & 0xFFFFFF)) {
        const std::string dir = TAVREL_UI_FAILURE_DIR;
        std::filesystem::create_directories(dir);
        WritePng(dir + "/" + name + "-actual.png", actual);
        WritePng(dir + "/" + name + "-expected.png", expected);
        ADD_FAILURE() << name << ": first difference at (" << x << ", " << y << "): " << std::hex
                      << (actual.At(x, y) & 0xFFFFFF) << " instead of " << (expected.At(x, y) & 0xFFFFFF)
                      << "; images in " << dir;
        return;
      }
}

Bitmap Solid(int width, int height, uint32_t color) {
  Bitmap b;
  b.width = width;
  b.height = height;
  b.pixels.assign(PixelCount(width, height), color);
  return b;
}

}  // namespace ui::testing
