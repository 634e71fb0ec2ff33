// PNG files: what is written reads back to the pixel.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ui/picture/png_file.h"
#include "ui/tests/picture_test_files.h"

namespace ui {
namespace {

// Round-trips a small picture through WritePng and ReadPng, then checks that unusable paths and a
// file of another format throw std::runtime_error.
TEST(Png, WrittenPicturesReadBackExactly) {
  Bitmap picture = test::Filled(7, 3, 0);
  // Gives the 21 pixels distinct values from 0 to 0xCA1F70, so that swapped channels or misplaced
  // rows show in the comparison.
  for (size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = static_cast<uint32_t>(i * 0x0A1B2C) & 0xFFFFFF;
  const std::string path = ::testing::TempDir() + "/tavrel_png_round_trip.png";
  WritePng(path, picture);
  const Bitmap back = ReadPng(path);
  EXPECT_EQ(back.width, 7);
  EXPECT_EQ(back.height, 3);
  EXPECT_EQ(back.pixels, picture.pixels);
}

TEST(Png, FailuresThrow) {
  EXPECT_THROW(ReadPng(::testing::TempDir() + "/tavrel_no_such.png"), std::runtime_error);
  EXPECT_THROW(ReadPng(TAVREL_UI_FIXTURES "/flat.jpg"), std::runtime_error);
  EXPECT_THROW(WritePng("/nonexistent-folder/x.png", test::Filled(1, 1, 0)), std::runtime_error);
}

}  // namespace
}  // namespace ui
