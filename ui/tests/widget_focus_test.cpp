// Push buttons and the keyboard: the first in tab order holds the focus when
// the window opens, Tab and Shift+Tab move it over the live buttons, Space and
// Enter press the focused one; key preview lets the form see keys first.
#include <gtest/gtest.h>

#include "ui/tests/widget_fixture.h"

namespace ui::testing {
namespace {

class InstallerLike : public PlainForm {
 public:
  // Cancel is created first but comes second in tab order, so a focus that followed creation order
  // would fail the tests.
  explicit InstallerLike(Application& app) : PlainForm(app, 200, 60) {
    // Created in another order than their tab order.
    Cancel = Add<Button>("ButtonCancel");
    Cancel->SetBounds(100, 10, 80, 30);
    Cancel->SetTabOrder(1);
    Inst = Add<Button>("ButtonInst");
    Inst->SetBounds(10, 10, 80, 30);
    Inst->SetTabOrder(0);
    Off = Add<Button>("Off");
    Off->SetBounds(0, 45, 10, 10);
    Off->SetTabOrder(2);
    // Disabled and last in tab order, so Tab from Cancel has to step over it to reach Inst again.
    Off->SetEnabled(false);
    // Off gets the handler too, so a press reaching the disabled button would show in clicks.
    for (Button* b : {Cancel, Inst, Off})
      b->OnClick = [this](Component& s) { clicks.push_back(s.Name()); };
  }
  Button *Inst, *Cancel, *Off;
  std::vector<std::string> clicks;
};

class Focus : public WidgetTest {
 protected:
  void SetUp() override {
    form_ = app_->CreateForm<InstallerLike>();
    form_->Show();
  }
  InstallerLike* form_ = nullptr;
};

TEST_F(Focus, TabMovesOverLiveButtonsInTabOrderAndKeysPressTheFocusedOne) {
  EXPECT_TRUE(form_->Inst->Focused()) << "first in tab order when the window opens";
  platform_.PressKey(vk::kTab);
  EXPECT_TRUE(form_->Cancel->Focused());
  platform_.PressKey(vk::kTab);
  EXPECT_TRUE(form_->Inst->Focused()) << "wraps round, skipping the disabled button";
  platform_.PressKey(vk::kTab, shift::kShift);
  EXPECT_TRUE(form_->Cancel->Focused());
  // Space presses Cancel, Tab wraps to Inst, Enter presses that, and the letter must add no click.
  platform_.PressKey(vk::kSpace);
  platform_.PressKey(vk::kTab);
  platform_.PressKey(vk::kReturn);
  platform_.PressKey('A');
  EXPECT_EQ(form_->clicks, (std::vector<std::string>{"ButtonCancel", "ButtonInst"}));
}

TEST_F(Focus, AClickFocusesAndPressesAndTheFocusRectangleFollows) {
  // The sampled points lie 4 pixels in from each button's corner: (14, 14) for Inst at (10, 10),
  // (104, 14) for Cancel at (100, 10).
  EXPECT_NE(Frame(*form_).At(14, 14), 0x000000u) << "no focus rectangle before the keyboard is used";
  // Shift alone brings up the rectangle and leaves the focus on Inst.
  platform_.PressKey(vk::kShift);
  const Bitmap before = Frame(*form_);
  EXPECT_EQ(before.At(14, 14), 0x000000u) << "dotted focus rectangle inside the focused button";
  EXPECT_NE(before.At(104, 14), 0x000000u);
  platform_.Click(120, 20);
  EXPECT_TRUE(form_->Cancel->Focused());
  EXPECT_EQ(form_->clicks, (std::vector<std::string>{"ButtonCancel"}));
  const Bitmap after = Frame(*form_);
  EXPECT_EQ(after.At(104, 14), 0x000000u);
  EXPECT_NE(after.At(14, 14), 0x000000u);
}

TEST_F(Focus, KeyPreviewSeesEveryKeyFirstAndMaySwallowIt) {
  std::vector<uint16_t> seen;
  form_->SetKeyPreview(true);
  form_->OnKeyDown = [&](Component&, uint16_t& key, ShiftState) {
    seen.push_back(key);
    // The key comes by reference; zeroing it keeps Space from pressing the button.
    if (key == vk::kSpace) key = 0;
  };
  // Tab takes the focus from Inst to Cancel and the next three keys must leave it there, so Enter
  // gives the one click; a Space let through would add a second.
  for (uint16_t k : {vk::kTab, vk::kShift, vk::kMenu, vk::kLeft, vk::kSpace, vk::kReturn}) platform_.PressKey(k);
  EXPECT_EQ(seen, (std::vector<uint16_t>{vk::kTab, vk::kShift, vk::kMenu, vk::kLeft, vk::kSpace, vk::kReturn}));
  EXPECT_EQ(form_->clicks, (std::vector<std::string>{"ButtonCancel"})) << "Space swallowed, Enter pressed";
}

TEST_F(Focus, DisablingTheFocusedButtonDropsTheFocus) {
  // Inst has held the focus since the window opened; it is not handed on to Cancel, so Enter finds
  // nothing to press.
  form_->Inst->SetEnabled(false);
  EXPECT_EQ(form_->FocusedButton(), nullptr);
  platform_.PressKey(vk::kReturn);
  EXPECT_TRUE(form_->clicks.empty());
}

}  // namespace
}  // namespace ui::testing
