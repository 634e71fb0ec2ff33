// The Linux program's icon is the artwork of the Windows program's: 48 × 48,
// the lime car in its shaft, the rounded corners clear.
#include <gtest/gtest.h>

#include "screensaver/program_icon.h"

namespace tavrel {
namespace {

TEST(ProgramIcon, IsTheCarInItsShaftWithClearCorners) {
  const std::vector<ui::IconPicture> icons = ProgramIcon();
  ASSERT_EQ(icons.size(), 1u);
  const ui::IconPicture& icon = icons[0];
  ASSERT_EQ(icon.width, 48);
  ASSERT_EQ(icon.height, 48);
  const auto at = [&](int x, int y) { return icon.argb[static_cast<size_t>(y * 48 + x)]; };
  for (const auto& [x, y] : {std::pair{0, 0}, {47, 0}, {0, 47}, {47, 47}})
    EXPECT_EQ(at(x, y) >> 24, 0u) << "corner " << x << "," << y;
  EXPECT_EQ(at(20, 25), 0xFFA0FF41u) << "the lime car, opaque";
  EXPECT_EQ(at(40, 5), 0xFFF5DF99u) << "the sand floor band, opaque";
}

}  // namespace
}  // namespace tavrel
