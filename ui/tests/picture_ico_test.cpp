// Windows icon files, as a program's own icon is built into it: each entry's
// colours through the bitmap decoder, transparency from its mask or, in a
// 32-bit entry that has any, its own alpha; PNG entries left out; damage
// rejected with the bitmap error.
#include <gtest/gtest.h>

#include "ui/error.h"
#include "ui/picture/icon_picture.h"
#include "ui/tests/picture_test_files.h"

namespace ui {
namespace {

using test::BmpLayout;
using test::EncodeBmp;
using test::Put16;
using test::Put32;

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

struct Entry {
  BmpLayout layout;
  std::vector<uint32_t> values;  // top row first, as EncodeBmp takes them
  std::vector<bool> clear;       // top row first: the mask's set bits
};

// A bitmap without its file header, twice its height, its mask after its colours.
std::vector<uint8_t> EntryBytes(const Entry& e) {
  const std::vector<uint8_t> file = EncodeBmp(e.layout, e.values);
  std::vector<uint8_t> dib(file.begin() + 14, file.end());
  Put32(dib, 8, static_cast<uint32_t>(e.layout.height * 2));
  const size_t row = static_cast<size_t>((e.layout.width + 31) / 32 * 4);
  std::vector<uint8_t> mask(row * static_cast<size_t>(e.layout.height));
  for (int y = 0; y < e.layout.height; ++y)
    for (int x = 0; x < e.layout.width; ++x)
      if (!e.clear.empty() && e.clear[static_cast<size_t>(y * e.layout.width + x)])
        mask[static_cast<size_t>(e.layout.height - 1 - y) * row + static_cast<size_t>(x) / 8] |=
            static_cast<uint8_t>(0x80 >> (x % 8));
  dib.insert(dib.end(), mask.begin(), mask.end());
  return dib;
}

std::vector<uint8_t> Ico(const std::vector<std::vector<uint8_t>>& entries) {
  std::vector<uint8_t> out(6 + 16 * entries.size());
  Put16(out, 2, 1);
  Put16(out, 4, static_cast<uint32_t>(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    Put32(out, 6 + 16 * i + 8, static_cast<uint32_t>(entries[i].size()));
    Put32(out, 6 + 16 * i + 12, static_cast<uint32_t>(out.size()));
    out.insert(out.end(), entries[i].begin(), entries[i].end());
  }
  return out;
}

BmpLayout Layout(int bits) {
  BmpLayout l;
  l.bits = bits;
  return l;
}

TEST(PictureIco, MaskMakesPixelsClear) {
  const Entry e{Layout(24), {kRed, kGreen, kBlue, kWhite, 0x102030, 0}, {true, false, false, false, false, true}};
  const auto icons = DecodeIco(Ico({EntryBytes(e)}));
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].width, 3);
  EXPECT_EQ(icons[0].height, 2);
  const std::vector<uint32_t> want = {0x00FF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF102030, 0x00000000};
  EXPECT_EQ(icons[0].argb, want);
}

TEST(PictureIco, ThirtyTwoBitsKeepTheirAlpha) {
  const Entry e{Layout(32), {0x80FF0000, 0xFF00FF00, 0x000000FF, 0x40FFFFFF, 0xFF102030, 0x01000000}, {}};
  const auto icons = DecodeIco(Ico({EntryBytes(e)}));
  ASSERT_EQ(icons.size(), 1u);
  const std::vector<uint32_t> want = {0x80FF0000, 0xFF00FF00, 0x000000FF, 0x40FFFFFF, 0xFF102030, 0x01000000};
  EXPECT_EQ(icons[0].argb, want);
}

TEST(PictureIco, ThirtyTwoBitsWithoutAlphaUseTheMask) {
  const Entry e{Layout(32), {kRed, kGreen, kBlue, kWhite, 0x102030, 0}, {false, true, false, false, false, false}};
  const auto icons = DecodeIco(Ico({EntryBytes(e)}));
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].argb[0], 0xFFFF0000u);
  EXPECT_EQ(icons[0].argb[1], 0x0000FF00u);
}

TEST(PictureIco, PngEntriesAreLeftOut) {
  const Entry e{Layout(24), {kRed, kGreen, kBlue, kWhite, 0x102030, 0}, {}};
  const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const auto icons = DecodeIco(Ico({png, EntryBytes(e)}));
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].width, 3);
}

TEST(PictureIco, DamageRaisesTheBitmapError) {
  const Entry e{Layout(24), {kRed, kGreen, kBlue, kWhite, 0x102030, 0}, {}};
  std::vector<uint8_t> file = Ico({EntryBytes(e)});
  for (const size_t keep : {size_t{3}, size_t{20}, file.size() - 1}) {
    const std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(keep));
    EXPECT_THROW(DecodeIco(cut), Error) << "cut to " << keep << " bytes";
  }
}

}  // namespace
}  // namespace ui
