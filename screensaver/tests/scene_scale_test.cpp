// The scene drawn at scale 2 on a 1920 x 1080 logical screen: the scene of
// that logical size, its framebuffer 3840 x 2160, every floor line, box,
// picture and the car at exactly twice their places at scale 1 (every
// device pixel (2x, 2y) shows what pixel (x, y) shows there), and the text
// rasterized twice as tall rather than stretched.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screensaver/tests/scene_fixture.h"

namespace tavrel::testing {
namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// The widgets that draw text: there the two scales draw different glyphs.
std::vector<ui::Rect> TextBoxes(const TTavrelForm& f) {
  std::vector<const ui::Control*> controls = {f.Label1, f.LblKyakuCount, f.LblManin, f.LblElvManin,
                                              f.BitBtn1, f.BitBtn2,       f.ElvUpBtn, f.ElvDownBtn};
  for (int i = 0; i < kFloors; ++i)
    controls.insert(controls.end(), {f.UpCallBtn[i], f.DownCallBtn[i], f.ElvFloorLbl[i], f.ManinLbl[i]});
  std::vector<ui::Rect> boxes;
  for (const ui::Control* c : controls)
    if (c && c->Visible()) boxes.push_back(c->BoundsRect());
  return boxes;
}

// The rows of `box` (device pixels) that show any text on its background.
int InkRows(const ui::Bitmap& frame, const ui::Rect& box, uint32_t background) {
  int first = -1, last = -1;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x)
      if (frame.At(x, y) != background) {
        if (first < 0) first = y;
        last = y;
        break;
      }
  return first < 0 ? 0 : last - first + 1;
}

class SceneAtScaleTwo : public ::testing::Test {
 protected:
  void TearDown() override {
    if (!HasFailure()) return;
    if (one_.form) one_.SaveFrame("SceneAtScaleTwo_one");
    if (two_.form) two_.SaveFrame("SceneAtScaleTwo_two");
  }
  // Both frames, at scale 1 and 2, with every non-text pixel compared.
  void ExpectTwiceTheScaleOne(const std::string& when) {
    const ui::Bitmap a = one_.Frame(), b = two_.Frame();
    ASSERT_EQ(a.width, kWidth);
    ASSERT_EQ(b.width, 2 * kWidth);
    ASSERT_EQ(b.height, 2 * kHeight);
    const std::vector<ui::Rect> text = TextBoxes(*one_.form);
    long long compared = 0, differing = 0;
    int first_x = -1, first_y = -1;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        if (std::any_of(text.begin(), text.end(), [&](const ui::Rect& r) { return r.Contains(x, y); })) continue;
        ++compared;
        if (a.At(x, y) != b.At(2 * x, 2 * y) && differing++ == 0) first_x = x, first_y = y;
      }
    EXPECT_GT(compared, kWidth * kHeight / 2) << when;
    EXPECT_EQ(differing, 0) << when << ": first at (" << first_x << ", " << first_y << ")";
  }

  SceneRun one_{kWidth, kHeight, 96};
  SceneRun two_{kWidth, kHeight, 96};
};

TEST_F(SceneAtScaleTwo, EveryLengthTwiceAndTheTextTwiceAsTall) {
  two_.platform.SetPixelScale(ui::PixelScale(2 * ui::PixelScale::kUnit));
  TTavrelForm& f1 = one_.Start(SceneOptions{SeedForFloor(2)});
  TTavrelForm& f2 = two_.Start(SceneOptions{SeedForFloor(2)});
  // The same logical scene.
  EXPECT_EQ(f2.ClientWidth(), kWidth);
  EXPECT_EQ(f2.ClientHeight(), kHeight);
  for (int i = 0; i < kFloors; ++i) EXPECT_EQ(f1.geometry.FloorY[i], f2.geometry.FloorY[i]) << "floor " << i;
  EXPECT_EQ(f1.ImgElv->BoundsRect(), f2.ImgElv->BoundsRect());
  ExpectTwiceTheScaleOne("at the start");

  // Each floor's number (red when called, else engraved): twice as many rows
  // of text.
  for (int i = 0; i < kFloors; ++i) {
    const ui::Rect box = f1.ElvFloorLbl[i]->BoundsRect();
    const uint32_t background = f1.ElvFloorLbl[i]->Color();
    const int rows = InkRows(one_.Frame(), box, background);
    const ui::Rect device{2 * box.left, 2 * box.top, 2 * box.right, 2 * box.bottom};
    const int rows_at_two = InkRows(two_.Frame(), device, background);
    ASSERT_GT(rows, 4) << "floor " << i;
    EXPECT_NEAR(rows_at_two, 2 * rows, 2) << "floor " << i;
  }

  // The car and the people move alike.
  one_.platform.AdvanceBy(4000);
  two_.platform.AdvanceBy(4000);
  EXPECT_EQ(f1.ImgElv->BoundsRect(), f2.ImgElv->BoundsRect());
  ExpectTwiceTheScaleOne("after four seconds");
}

}  // namespace
}  // namespace tavrel::testing
