// The compositor on its own, drawing into the window of a form that is never
// shown (so the form's own compositor never draws): it composes what it is
// told changed and what a new framebuffer needs, presents exactly that, and
// reads nothing else (the form's colour, say). A form's tests see this only
// through the form, which always marks the whole window when it resizes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/compositor/compositor.h"
#include "ui/tests/widget_fixture.h"
#include "ui/widgets/image.h"

namespace ui::testing {
namespace {

constexpr uint32_t kOld = 0x102030;   // the background of the first frame
constexpr uint32_t kNew = 0xA0B0C0;   // the background told afterwards
constexpr uint32_t kPicture = 0xFF8000;
constexpr Rect kPictureBox{1, 1, 3, 3};

struct ComposeCase {
  const char* name;
  std::function<void(Compositor&)> tell;  // after a first whole frame at 8 x 6
  Size size;                              // of the next frame
  Rect composed;                          // where it shows the new background
  std::vector<Rect> presented;            // what that frame presents
};

class Compose : public WidgetTest, public ::testing::WithParamInterface<ComposeCase> {};

TEST_P(Compose, ComposesAndPresentsWhatItIsToldAndANewSizeNeeds) {
  const ComposeCase& c = GetParam();
  // The form never adds the picture: only this compositor draws it.
  PlainForm* form = app_->CreateForm<PlainForm>(10, 7);
  NativeWindow& window = *form->Native();
  window.Show(false);
  Image picture(*form, "Picture");
  picture.SetBounds(kPictureBox.left, kPictureBox.top, kPictureBox.Width(), kPictureBox.Height());
  picture.SetPicture(std::make_shared<const Bitmap>(Solid(2, 2, kPicture)));
  platform_.TrackPresented(true);

  Compositor compositor;
  compositor.Add(picture);
  compositor.SetBackground(kOld);
  compositor.Invalidate({0, 0, 8, 6});
  compositor.UpdateFrame(window, {8, 6});
  const int first_presents = platform_.PresentCount();
  c.tell(compositor);
  compositor.UpdateFrame(window, c.size);

  Bitmap expected = Solid(c.size.width, c.size.height, kOld);
  for (int y = 0; y < c.size.height; ++y)
    for (int x = 0; x < c.size.width; ++x) {
      if (kPictureBox.Contains(x, y))
        expected.At(x, y) = kPicture;
      else if (c.composed.Contains(x, y))
        expected.At(x, y) = kNew;
    }
  ExpectSamePixels(platform_.Capture(window.Handle()), expected, c.name);
  if (c.presented.empty()) {
    EXPECT_EQ(platform_.PresentCount(), first_presents);
  } else {
    EXPECT_EQ(platform_.PresentCount(), first_presents + 1);
    EXPECT_EQ(platform_.LastPresented(), c.presented);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Compose,
    ::testing::Values(
        ComposeCase{"NothingToldNothingPresented", [](Compositor& c) { c.SetBackground(kNew); }, {8, 6}, {}, {}},
        ComposeCase{"OnlyTheToldRectangle",
                    [](Compositor& c) {
                      c.SetBackground(kNew);
                      c.Invalidate({2, 2, 6, 5});
                    },
                    {8, 6}, {2, 2, 6, 5}, {{2, 2, 6, 5}}},
        ComposeCase{"ANewSizeWhole", [](Compositor& c) { c.SetBackground(kNew); }, {10, 7}, {0, 0, 10, 7},
                    {{0, 0, 10, 7}}}),
    [](const ::testing::TestParamInfo<ComposeCase>& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace ui::testing
