// The FreeType rasterizer: the scene's texts measure and render with ink inside
// their extent, grow with the height, and come out the same from the cache.
#include <gtest/gtest.h>

#include <numeric>

#include "ui/pixel_index.h"
#include "ui/text/text_rasterizer.h"

namespace ui {
namespace {

long Ink(const TextMask& mask) { return std::accumulate(mask.coverage.begin(), mask.coverage.end(), 0L); }

class FreeTypeText : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { rasterizer_ = CreateFreeTypeRasterizer().release(); }
  static void TearDownTestSuite() { delete rasterizer_; }
  static TextRasterizer* rasterizer_;
};
TextRasterizer* FreeTypeText::rasterizer_ = nullptr;

TEST_F(FreeTypeText, FullLampRendersInkWithinItsExtent) {
  const FontSpec font{.height = 20, .bold = true};
  const TextExtent extent = rasterizer_->Measure(font, "満員");
  EXPECT_GE(extent.width, 36);  // two full-width characters
  EXPECT_LE(extent.width, 46);
  EXPECT_GE(extent.height, 20);
  EXPECT_LE(extent.height, 26);
  const TextMask mask = rasterizer_->Render(font, "満員");
  ASSERT_EQ(mask.width, extent.width);
  ASSERT_EQ(mask.height, extent.height);
  ASSERT_EQ(mask.coverage.size(), static_cast<size_t>(mask.width * mask.height));
  EXPECT_GT(Ink(mask), 255L * 40);
  // Ink in both halves: both characters were drawn.
  long left = 0, right = 0;
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) (x < mask.width / 2 ? left : right) += mask.coverage[PixelIndex(x, y, mask.width)];
  }
  EXPECT_GT(left, 255L * 10);
  EXPECT_GT(right, 255L * 10);
}

TEST_F(FreeTypeText, ExtentGrowsWithTheHeight) {
  TextExtent previous{};
  for (int height : {9, 12, 16, 20, 32}) {
    const TextExtent extent = rasterizer_->Measure({.height = height, .bold = true}, "満員");
    EXPECT_GT(extent.width, previous.width) << height;
    EXPECT_GT(extent.height, previous.height) << height;
    previous = extent;
  }
}

TEST_F(FreeTypeText, BoldCarriesMoreInk) {
  const TextMask regular = rasterizer_->Render({.height = 20}, "タブレルのインストール");
  const TextMask bold = rasterizer_->Render({.height = 20, .bold = true}, "タブレルのインストール");
  EXPECT_GT(Ink(bold), Ink(regular) * 11 / 10);
}

// Each of the scene's texts draws real glyphs: a missing-glyph box would make
// the two arrows alike.
TEST_F(FreeTypeText, SceneTextsDrawDistinctGlyphs) {
  const FontSpec font{.height = 12};
  for (const char* text : {"人", "↑", "↓", "B", "10人", "タブレルのインストール"}) {
    EXPECT_GT(Ink(rasterizer_->Render(font, text)), 255L * 5) << text;
  }
  EXPECT_NE(rasterizer_->Render(font, "↑").coverage, rasterizer_->Render(font, "↓").coverage);
}

TEST_F(FreeTypeText, RenderingAgainGivesTheSameMask) {
  const FontSpec font{.height = 16, .bold = true};
  const TextMask first = rasterizer_->Render(font, "満員 3人");
  const TextMask again = rasterizer_->Render(font, "満員 3人");
  EXPECT_EQ(first.coverage, again.coverage);
}

TEST_F(FreeTypeText, EmptyAndBrokenTextAreHarmless) {
  const TextExtent empty = rasterizer_->Measure({.height = 20}, "");
  EXPECT_EQ(empty.width, 0);
  EXPECT_GT(empty.height, 0);
  EXPECT_EQ(rasterizer_->Render({.height = 20}, "").coverage.size(), 0u);
  const TextMask broken = rasterizer_->Render({.height = 20}, "\xE6\xBA");  // a cut-off character
  EXPECT_EQ(broken.coverage.size(), static_cast<size_t>(broken.width * broken.height));
}

}  // namespace
}  // namespace ui
