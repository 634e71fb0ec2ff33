// How input ends the scene: any key, a click on the pictures (not on the car
// or a lit lamp), a mouse moved from where it was first seen; the system's
// screensaver command is answered; the pointer comes back at the end.
#include <gtest/gtest.h>

#include "screensaver/tests/scene_fixture.h"

namespace tavrel::testing {
namespace {

class SceneInput : public ::testing::Test {
 protected:
  void TearDown() override {
    if (HasFailure() && run_.form) run_.SaveFrame(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  ui::Rect CarRect() const { return run_.form->ImgElv->BoundsRect(); }
  SceneRun run_;
};

TEST_F(SceneInput, ShowHidesTaskbarEntryAndPointerAndTurnsTheInputMethodOff) {
  TTavrelForm& form = run_.Start();
  EXPECT_FALSE(run_.platform.ApplicationWindowVisible());
  EXPECT_EQ(run_.platform.CursorCount(), -1);
  const auto windows = run_.platform.Windows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0].class_name, "TTavrelForm");
  EXPECT_TRUE(windows[0].visible);
  EXPECT_TRUE(windows[0].maximized);
  EXPECT_FALSE(windows[0].ime_enabled);
  EXPECT_EQ(windows[0].rect, ui::Rect::FromBounds(0, 0, 1024, 768));
  EXPECT_TRUE(form.Timer1->Enabled());
  EXPECT_EQ(form.Timer1->Interval(), 3000);
  EXPECT_TRUE(form.ElvTimer->Enabled());
  EXPECT_EQ(form.ElvTimer->Interval(), 100);
  EXPECT_TRUE(run_.platform.MessageBoxes().empty());
}

TEST_F(SceneInput, FirstMoveIsRecordedAndAOnePixelMoveEndsTheScene) {
  for (const auto& step : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
    SceneRun run;
    run.platform.SetPointer(600, 200);  // over the building picture, at rest
    TTavrelForm& form = run.Start();
    EXPECT_EQ(form.MouseX0, 600);
    EXPECT_EQ(form.MouseY0, 200);
    run.platform.MoveMouse(600, 200);  // the same place again changes nothing
    run.platform.AdvanceBy(5000);
    ASSERT_FALSE(run.Ended());
    EXPECT_EQ(run.platform.CursorCount(), -1);
    run.platform.MoveMouse(600 + step.first, 200 + step.second);
    EXPECT_TRUE(run.Ended()) << step.first << "," << step.second;
    EXPECT_EQ(run.platform.CursorCount(), 0) << "the pointer is shown again";
  }
}

TEST_F(SceneInput, PositionsAreComparedAsReceivedByTheElement) {
  // The first move lands on the drawing: recorded relative to it.
  run_.platform.SetPointer(700, 400);
  TTavrelForm& form = run_.Start();
  EXPECT_EQ(form.MouseX0, 700 - 312);
  EXPECT_EQ(form.MouseY0, 400 - 278);
  // The same relative position over the building picture is another place on
  // the screen, yet the same numbers: it does not end the scene.
  run_.platform.MoveMouse(388, 122);
  EXPECT_FALSE(run_.Ended());
  run_.platform.MoveMouse(701, 400);
  EXPECT_TRUE(run_.Ended());
}

TEST_F(SceneInput, PointerRestingOverTheCarRecordsNothing) {
  SceneRun probe;
  probe.Start(SceneOptions{SeedForFloor(2)});
  const ui::Rect car = probe.form->ImgElv->BoundsRect();
  run_.platform.SetPointer(car.left + 47, car.top + 60);
  TTavrelForm& form = run_.Start(SceneOptions{SeedForFloor(2)});
  EXPECT_EQ(form.MouseX0, -1);
  EXPECT_EQ(form.MouseY0, -1);
  // The next move over the building picture is the first one seen.
  run_.platform.MoveMouse(100, 100);
  EXPECT_FALSE(run_.Ended());
  EXPECT_EQ(form.MouseX0, 100);
  run_.platform.MoveMouse(100, 101);
  EXPECT_TRUE(run_.Ended());
}

TEST_F(SceneInput, EveryKeyEndsTheScene) {
  const struct {
    uint16_t key;
    ui::ShiftState shift;
  } keys[] = {{ui::vk::kTab, 0},   {ui::vk::kShift, ui::shift::kShift}, {ui::vk::kMenu, ui::shift::kAlt},
              {ui::vk::kLeft, 0},  {ui::vk::kReturn, 0},                {ui::vk::kEscape, 0},
              {ui::vk::kSpace, 0}, {'A', ui::shift::kCtrl},             {ui::vk::kF4, ui::shift::kAlt}};
  for (const auto& k : keys) {
    SceneRun run;
    run.Start();
    run.platform.AdvanceBy(4000);
    ASSERT_FALSE(run.Ended());
    run.platform.PressKey(k.key, k.shift);
    EXPECT_TRUE(run.Ended()) << "key " << k.key;
    EXPECT_EQ(run.platform.CursorCount(), 0);
  }
}

TEST_F(SceneInput, AnyButtonOnTheBuildingOrTheDrawingEndsTheScene) {
  for (auto button : {ui::MouseButton::kLeft, ui::MouseButton::kRight, ui::MouseButton::kMiddle}) {
    for (const auto& at : {std::pair{50, 50}, {600, 500}}) {  // building picture, floor band
      SceneRun run;
      run.Start();
      run.platform.MouseDown(at.first, at.second, button);
      EXPECT_TRUE(run.Ended()) << at.first << "," << at.second;
    }
  }
}

TEST_F(SceneInput, ClickOnTheCarDoesNothing) {
  TTavrelForm& form = run_.Start(SceneOptions{SeedForFloor(1)});
  const ui::Rect car = CarRect();
  for (const auto& at : {std::pair{car.left + 2, car.top + 2}, {car.left + 47, car.top + 35},
                         {car.left + 75, car.top + 60}}) {  // frame, middle, the rider count
    run_.platform.Click(at.first, at.second);
    run_.platform.Click(at.first, at.second, ui::MouseButton::kRight);
    EXPECT_FALSE(run_.Ended()) << at.first << "," << at.second;
  }
  EXPECT_EQ(form.MouseX0, -1);
}

TEST_F(SceneInput, ClickOnALitButtonDoesNothingAndOnAnUnlitOneEndsTheScene) {
  TTavrelForm& form = run_.Start(SceneOptions{11});
  // Wait for a lit hall call somewhere.
  ui::BitBtn* lit = nullptr;
  ui::BitBtn* unlit = nullptr;
  for (int second = 0; second < 120 && !lit; ++second) {
    run_.platform.AdvanceBy(1000);
    for (int f = 0; f < kFloors; ++f)
      for (ui::BitBtn* b : {form.UpCallBtn[f], form.DownCallBtn[f]})
        if (b && b->Enabled()) lit = b;
  }
  ASSERT_NE(lit, nullptr) << "no call was lit in two minutes";
  // Stop the clock for the clicks: no tick changes the lamps in between.
  const ui::Rect r = lit->BoundsRect();
  run_.platform.Click(r.left + r.Width() / 2, r.top + r.Height() / 2);
  EXPECT_FALSE(run_.Ended()) << "a click on a lit call button ended the scene";
  for (int f = 0; f < kFloors && !unlit; ++f)
    for (ui::BitBtn* b : {form.UpCallBtn[f], form.DownCallBtn[f]})
      if (b && !b->Enabled()) unlit = b;
  ASSERT_NE(unlit, nullptr);
  const ui::Rect u = unlit->BoundsRect();
  run_.platform.Click(u.left + u.Width() / 2, u.top + u.Height() / 2);
  EXPECT_TRUE(run_.Ended()) << "a click on an unlit call button did not end the scene";
}

TEST_F(SceneInput, ScreensaverCommandIsAnsweredAndOthersPassOn) {
  run_.Start();
  const ui::NativeHandle window = run_.form->Handle();
  intptr_t result = 0;
  EXPECT_TRUE(run_.platform.SysCommand(window, ui::sc::kScreenSave, &result));
  EXPECT_EQ(result, 1);
  EXPECT_FALSE(run_.Ended());
  // Compared whole: a command word with other low bits is not the same command.
  EXPECT_FALSE(run_.platform.SysCommand(window, ui::sc::kScreenSave | 2, &result));
  EXPECT_FALSE(run_.platform.SysCommand(window, ui::sc::kMonitorPower, &result));
  EXPECT_FALSE(run_.Ended());
  // The close command takes its default course: the window closes.
  EXPECT_FALSE(run_.platform.SysCommand(window, ui::sc::kClose, &result));
  EXPECT_TRUE(run_.Ended());
  EXPECT_EQ(run_.platform.CursorCount(), 0);
}

}  // namespace
}  // namespace tavrel::testing
