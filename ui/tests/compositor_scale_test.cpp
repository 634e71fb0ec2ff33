// A form drawn at a scale: the scene of its logical size with every edge at
// the scale times its logical place (rounded, so that neighbours keep their
// shared edge), text rasterized at the scaled height, button bevels as many
// times as thick, and a change presented over the device pixels that show it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/compositor/paint.h"
#include "ui/tests/widget_fixture.h"
#include "ui/widgets/image.h"
#include "ui/widgets/label.h"

namespace ui::testing {
namespace {

constexpr uint32_t kLeftPicture = 0xC00000;
constexpr uint32_t kRightPicture = 0x00C000;
constexpr uint32_t kChanged = 0x0000C0;
constexpr uint32_t kLabelBack = 0xFFFFFF;
constexpr uint32_t kInk = 0x000000;

// Logical places: two pictures side by side, sharing the edge x = 10; a
// label "A" in block glyphs 12 pixels tall; a button.
constexpr Rect kLeftBox{3, 5, 10, 9};
constexpr Rect kRightBox{10, 5, 15, 9};
constexpr Rect kLabelBox{2, 12, 8, 24};
constexpr Rect kButtonBox{20, 2, 36, 14};

struct ScaleCase {
  const char* name;
  int per_120;
  Size frame;              // the framebuffer of the 40 x 30 client area
  Rect left, right;        // the pictures, in device pixels
  Rect label;
  Size ink;                // the glyph "A"
  int ring;                // each of the button's bevel rings
  Rect left_change;        // presented when the left picture changes
};

class ScaledForm : public WidgetTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaledForm, EveryEdgeAtTheScaleAndTextRasterizedAtIt) {
  const ScaleCase& c = GetParam();
  platform_.SetPixelScale(PixelScale(c.per_120));
  PlainForm* form = app_->CreateForm<PlainForm>(40, 30);
  form->SetColor(0x000080);
  auto picture = [&](const Rect& r, uint32_t color) {
    Image* image = form->Add<Image>("Picture");
    image->SetStretch(true);
    image->SetBounds(r.left, r.top, r.Width(), r.Height());
    image->SetPicture(Solid(2, 2, color));
    return image;
  };
  Image* left = picture(kLeftBox, kLeftPicture);
  picture(kRightBox, kRightPicture);
  Label* label = form->Add<Label>("Label");
  label->SetBounds(kLabelBox.left, kLabelBox.top, 1, 1);
  label->SetColor(kLabelBack);
  label->SetFont(Font{FontSpec{"Block", 12, false}, kInk});
  label->SetCaption("A");
  Button* button = form->Add<Button>("Button");
  button->SetBounds(kButtonBox.left, kButtonBox.top, kButtonBox.Width(), kButtonBox.Height());
  form->Show();
  ASSERT_EQ(label->BoundsRect(), kLabelBox);  // laid out in logical pixels

  const Bitmap frame = Frame(*form);
  ASSERT_EQ(frame.width, c.frame.width);
  ASSERT_EQ(frame.height, c.frame.height);
  // Everything outside the button, exactly.
  Bitmap expected = Solid(c.frame.width, c.frame.height, 0x000080);
  const Surface e{expected.pixels.data(), expected.width, expected.height, expected.width};
  FillRect(e, c.left, kLeftPicture);
  FillRect(e, c.right, kRightPicture);
  FillRect(e, c.label, kLabelBack);
  FillRect(e, Rect::FromBounds(c.label.left, c.label.top, c.ink.width, c.ink.height), kInk);
  const Rect button_device = PixelScale(c.per_120).Map(kButtonBox);
  for (int y = button_device.top; y < button_device.bottom; ++y)
    for (int x = button_device.left; x < button_device.right; ++x) expected.At(x, y) = frame.At(x, y);
  ExpectSamePixels(frame, expected, std::string("ScaledForm_") + c.name);

  // Down the button's middle: the outer light ring, the inner one, the face.
  const int x = (button_device.left + button_device.right) / 2;
  for (int i = 0; i < 2 * c.ring + 1; ++i) {
    const uint32_t want = i < c.ring ? colors::kHighlight : i < 2 * c.ring ? colors::kLight : colors::kButtonFace;
    EXPECT_EQ(frame.At(x, button_device.top + i), want) << "row " << i << " of the button";
  }

  platform_.ResetPresentStats();
  left->SetPicture(Solid(2, 2, kChanged));
  app_->UpdateFrames();
  EXPECT_EQ(platform_.LastPresented(), std::vector<Rect>{c.left_change});
  FillRect(e, c.left, kChanged);
  ExpectSamePixels(Frame(*form), expected, std::string("ScaledFormChanged_") + c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, ScaledForm,
    ::testing::Values(
        ScaleCase{"One", 120, {40, 30}, kLeftBox, kRightBox, kLabelBox, {5, 12}, 1, kLeftBox},
        ScaleCase{"Two", 240, {80, 60}, {6, 10, 20, 18}, {20, 10, 30, 18}, {4, 24, 16, 48}, {11, 24}, 2,
                  {6, 10, 20, 18}},
        // Halves round up: 4.5 is 5, 7.5 is 8, 13.5 is 14; the shared edge
        // stays shared, and a change covers every pixel that shows any of it.
        ScaleCase{"OneAndAHalf", 180, {60, 45}, {5, 8, 15, 14}, {15, 8, 23, 14}, {3, 18, 12, 36}, {8, 18}, 2,
                  {4, 7, 15, 14}}),
    [](const ::testing::TestParamInfo<ScaleCase>& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace ui::testing
