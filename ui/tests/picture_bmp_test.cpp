// Windows bitmap decoding: every layout to the pixel on tiny canvases, and
// every kind of damage rejected with the bitmap error and without reading or
// allocating beyond reason.
#include <gtest/gtest.h>

#include "ui/error.h"
#include "ui/picture/picture_file.h"
#include "ui/tests/picture_allocation_probe.h"
#include "ui/tests/picture_test_files.h"

namespace ui {
namespace {

using test::BmpLayout;
using test::EncodeBmp;

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;
constexpr uint32_t kBrown = 0xBE792F;

// Values 3 wide and 2 high, top row first: each pixel differs from its neighbours.
const std::vector<uint32_t> kIndices = {0, 1, 2, 3, 0, 1};
const std::vector<uint32_t> kPalette = {kRed, kGreen, kBlue, kBrown};

struct PixelCase {
  const char* name;
  BmpLayout layout;
  std::vector<uint32_t> values;
  std::vector<uint32_t> expected;  // top row first
};

BmpLayout Layout(int bits, bool top_down, std::vector<uint32_t> palette = {}, uint32_t header = 40) {
  BmpLayout l;
  l.bits = bits;
  l.top_down = top_down;
  l.palette = std::move(palette);
  l.header_size = header;
  return l;
}

BmpLayout Bitfields(int bits, std::array<uint32_t, 3> masks, uint32_t header = 40) {
  BmpLayout l = Layout(bits, false, {}, header);
  l.compression = 3;
  l.masks = masks;
  return l;
}

std::vector<PixelCase> PixelCases() {
  const std::vector<uint32_t> rgb = {kRed, kGreen, kBlue, kBrown, kWhite, 0x010203};
  const std::vector<uint32_t> by_index = {kRed, kGreen, kBlue, kBrown, kRed, kGreen};
  BmpLayout short_palette = Layout(8, false, {kRed, kGreen});
  short_palette.colours_used = 2;
  BmpLayout one_bit = Layout(1, false, {0x000000, kWhite});
  one_bit.width = 10;  // crosses a byte boundary
  one_bit.height = 1;
  return {
      {"one_bit_bottom_up", one_bit, {1, 0, 1, 1, 0, 0, 0, 0, 1, 0},
       {kWhite, 0, kWhite, kWhite, 0, 0, 0, 0, kWhite, 0}},
      {"four_bit_bottom_up", Layout(4, false, kPalette), kIndices, by_index},
      {"four_bit_top_down", Layout(4, true, kPalette), kIndices, by_index},
      {"eight_bit_bottom_up", Layout(8, false, kPalette), kIndices, by_index},
      {"eight_bit_top_down", Layout(8, true, kPalette), kIndices, by_index},
      {"eight_bit_core_header", Layout(8, false, kPalette, 12), kIndices, by_index},
      {"eight_bit_v5_header", Layout(8, false, kPalette, 124), kIndices, by_index},
      // Indices past a short palette show black rather than reading past it.
      {"eight_bit_short_palette", short_palette, kIndices, {kRed, kGreen, 0, 0, kRed, kGreen}},
      {"twenty_four_bit_bottom_up", Layout(24, false), rgb, rgb},
      {"twenty_four_bit_top_down", Layout(24, true), rgb, rgb},
      {"twenty_four_bit_core_header", Layout(24, false, {}, 12), rgb, rgb},
      {"thirty_two_bit_bottom_up", Layout(32, false), rgb, rgb},
      {"thirty_two_bit_top_down_v4", Layout(32, true, {}, 108), rgb, rgb},
      {"thirty_two_bit_alpha_ignored", Layout(32, false), {0xFF000000 | kRed, 0x80000000 | kGreen, kBlue, kBrown, kWhite, 0},
       {kRed, kGreen, kBlue, kBrown, kWhite, 0}},
      // Red in the low byte: the masks, not the byte order, decide.
      {"thirty_two_bit_bitfields", Bitfields(32, {0x0000FF, 0x00FF00, 0xFF0000}),
       {0x0000FF, 0x00FF00, 0xFF0000, 0x2F79BE, 0xFFFFFF, 0x030201}, rgb},
      {"thirty_two_bit_bitfields_v5", Bitfields(32, {0xFF0000, 0x00FF00, 0x0000FF}, 124), rgb, rgb},
      {"sixteen_bit_555", Layout(16, false), {0x7C00, 0x03E0, 0x001F, 0x7FFF, 0, 0x4210},
       {kRed, kGreen, kBlue, kWhite, 0, 0x848484}},
      {"sixteen_bit_565", Bitfields(16, {0xF800, 0x07E0, 0x001F}), {0xF800, 0x07E0, 0x001F, 0xFFFF, 0, 0x8410},
       {kRed, kGreen, kBlue, kWhite, 0, 0x848284}},
  };
}

class BmpPixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(BmpPixels, DecodesEveryPixel) {
  const PixelCase& c = GetParam();
  const Bitmap picture = DecodeBmp(EncodeBmp(c.layout, c.values));
  ASSERT_EQ(picture.width, c.layout.width);
  ASSERT_EQ(picture.height, c.layout.height);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      EXPECT_EQ(picture.At(x, y), c.expected[PixelIndex(x, y, picture.width)])
          << "at " << x << "," << y;
    }
  }
  EXPECT_EQ(picture.monochrome, c.layout.bits == 1);
}

INSTANTIATE_TEST_SUITE_P(Layouts, BmpPixels, ::testing::ValuesIn(PixelCases()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(BmpTransparency, OneBitPicturesLeaveWhiteUndrawnWhateverTheirCorner) {
  BmpLayout l = Layout(1, false, {0x000000, kWhite});
  const Bitmap picture = DecodeBmp(EncodeBmp(l, {1, 1, 1, 0, 1, 1}));
  EXPECT_EQ(picture.BottomLeft(), 0u);
  EXPECT_EQ(picture.TransparentColor(), kWhite);
  const Bitmap eight = DecodeBmp(EncodeBmp(Layout(8, false, kPalette), kIndices));
  EXPECT_EQ(eight.TransparentColor(), kBrown);  // its bottom-left pixel
}

// RLE8: a run of three 1s then end of line; a literal run 2,3,0 (padded) and
// end of bitmap. RLE4 packs two alternating indices in each run byte.
TEST(BmpRle, DecodesRunsLiteralsAndJumps) {
  BmpLayout l = Layout(8, false, kPalette);
  l.compression = 1;
  const Bitmap eight = DecodeBmp(EncodeBmp(l, {}, {3, 1, 0, 0, 0, 3, 2, 3, 0, 0, 0, 1}));
  EXPECT_EQ(eight.pixels, (std::vector<uint32_t>{kBlue, kBrown, kRed, kGreen, kGreen, kGreen}));

  BmpLayout four = Layout(4, false, kPalette);
  four.compression = 2;
  // Bottom row: a run of 1, 2; a jump one row up; one pixel of 3. The pixels
  // passed over keep colour 0.
  const Bitmap decoded = DecodeBmp(EncodeBmp(four, {}, {2, 0x12, 0, 2, 0, 1, 1, 0x33, 0, 1}));
  EXPECT_EQ(decoded.pixels, (std::vector<uint32_t>{kRed, kRed, kBrown, kGreen, kBlue, kRed}));
}

struct BrokenCase {
  const char* name;
  std::vector<uint8_t> bytes;
};

std::vector<BrokenCase> BrokenCases() {
  const std::vector<uint8_t> good = EncodeBmp(Layout(8, false, kPalette), kIndices);
  auto with = [&](auto change) {
    std::vector<uint8_t> bytes = good;
    change(bytes);
    return bytes;
  };
  BmpLayout rle = Layout(8, false, kPalette);
  rle.compression = 1;
  BmpLayout long_palette = Layout(8, false, kPalette);
  long_palette.colours_used = 256;  // promises 256 entries, holds 4
  BmpLayout top_down_rle = rle;
  top_down_rle.top_down = true;
  return {
      {"empty", {}},
      {"file_header_only", std::vector<uint8_t>(good.begin(), good.begin() + 14)},
      {"not_bm", with([](auto& b) { b[0] = 'X'; })},
      {"unknown_header_size", with([](auto& b) { test::Put32(b, 14, 30); })},
      {"zero_width", with([](auto& b) { test::Put32(b, 18, 0); })},
      {"negative_width", with([](auto& b) { test::Put32(b, 18, static_cast<uint32_t>(-3)); })},
      {"zero_height", with([](auto& b) { test::Put32(b, 22, 0); })},
      {"most_negative_height", with([](auto& b) { test::Put32(b, 22, 0x80000000u); })},
      {"two_planes", with([](auto& b) { test::Put16(b, 26, 2); })},
      {"seven_bits", with([](auto& b) { test::Put16(b, 28, 7); })},
      {"rle4_on_eight_bits", with([](auto& b) { test::Put32(b, 30, 2); })},
      {"jpeg_compression", with([](auto& b) { test::Put32(b, 30, 4); })},
      {"pixels_cut_short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"data_offset_past_end", with([](auto& b) { test::Put32(b, 10, 0x7FFFFFF0); })},
      {"data_offset_inside_header", with([](auto& b) { test::Put32(b, 10, 20); })},
      {"palette_past_end", EncodeBmp(long_palette, kIndices)},
      {"rle_without_end_mark", EncodeBmp(rle, {}, {3, 1, 0, 0})},
      {"rle_literal_past_end", EncodeBmp(rle, {}, {0, 40, 1, 2})},
      {"rle_top_down", EncodeBmp(top_down_rle, {}, {0, 1})},
      {"bitfields_on_24_bits", with([](auto& b) {
         b = EncodeBmp(Layout(24, false), {1, 2, 3, 4, 5, 6});
         test::Put32(b, 30, 3);
       })},
  };
}

class BmpBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BmpBroken, RaisesTheBitmapError) {
  try {
    DecodeBmp(GetParam().bytes);
    FAIL() << "decoded";
  } catch (const Error& e) {
    EXPECT_EQ(e.class_name(), "EInvalidGraphic");
    EXPECT_STREQ(e.what(), "ビットマップイメージが不正です");
  }
}

INSTANTIATE_TEST_SUITE_P(Damage, BmpBroken, ::testing::ValuesIn(BrokenCases()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Headers alone, with sizes beyond the limits: the pixel rows are not there,
// and the decoder must say so without first allocating for them.
TEST(BmpAbsurdSize, RejectedBeforeAllocating) {
  struct Size {
    int32_t width, height;
  };
  for (const Size size : {Size{100000, 100000}, Size{8193, 1}, Size{1, -8193}, Size{8192, 8192}}) {
    BmpLayout l = Layout(24, false);
    l.width = 1;
    l.height = 1;
    std::vector<uint8_t> bytes = EncodeBmp(l, {0});
    test::Put32(bytes, 18, static_cast<uint32_t>(size.width));
    test::Put32(bytes, 22, static_cast<uint32_t>(size.height));
    test::LargestAllocation probe;
    EXPECT_THROW(DecodeBmp(bytes), Error) << size.width << "x" << size.height;
    EXPECT_LT(probe.bytes(), 1u << 20) << size.width << "x" << size.height;
  }
}

TEST(BmpAbsurdSize, TheLargestAcceptedSideDecodes) {
  BmpLayout l = Layout(8, false, kPalette);
  l.width = 8192;
  l.height = 1;
  const Bitmap picture = DecodeBmp(EncodeBmp(l, std::vector<uint32_t>(8192, 2)));
  EXPECT_EQ(picture.width, 8192);
  EXPECT_EQ(picture.At(8191, 0), kBlue);
}

// RLE lets a few bytes ask for any size: one run, then the end of the bitmap.
// The most it can take is an 8K screen's pixels; beyond that it is refused
// before the pixels are allocated.
TEST(BmpAbsurdSize, AHundredByteRleBitmapTakesAtMostAnEightKScreen) {
  struct Case {
    int width, height;
    bool accepted;
  };
  for (const Case c : {Case{7680, 4320, true}, Case{4320, 7680, true}, Case{8192, 4320, false},
                       Case{8192, 8192, false}}) {
    BmpLayout l = Layout(8, false, kPalette);
    l.compression = 1;
    l.width = c.width;
    l.height = c.height;
    const std::vector<uint8_t> bytes = EncodeBmp(l, {}, {3, 2, 0, 1});
    ASSERT_LE(bytes.size(), 100u);
    test::LargestAllocation probe;
    if (c.accepted) {
      const Bitmap picture = DecodeBmp(bytes);
      EXPECT_EQ(picture.At(2, c.height - 1), kBlue) << c.width << "x" << c.height;
    } else {
      EXPECT_THROW(DecodeBmp(bytes), Error) << c.width << "x" << c.height;
    }
    EXPECT_LE(probe.bytes(), size_t{7680} * 4320 * 4) << c.width << "x" << c.height;
    EXPECT_LT(probe.bytes(), size_t{128} << 20) << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace ui
