// The scene fitted to its window, as the Linux program runs it: laid out at
// a DPI at which the drawing fits, the still picture where it cannot fit, a
// window of its own that asks to be no smaller than the scene needs.
#include <gtest/gtest.h>

#include "screensaver/scene/geometry.h"
#include "screensaver/tests/scene_fixture.h"

namespace tavrel::testing {
namespace {

SceneOptions Fitted(SceneWindow window) {
  SceneOptions options;
  options.seed = 5;
  options.window = window;
  options.input_ends_it = window == SceneWindow::kFullScreen;
  options.fit_to_window = true;
  return options;
}

bool ButtonsShow(const TTavrelForm& form) {
  for (int i = 0; i < kFloors; ++i)
    if ((form.UpCallBtn[i] && form.UpCallBtn[i]->Visible()) || (form.DownCallBtn[i] && form.DownCallBtn[i]->Visible()))
      return true;
  return form.ElvUpBtn->Visible() || form.ElvDownBtn->Visible();
}

TEST(SceneFit, AWindowTooSmallShowsTheStillPictureUntilTheSceneFitsAgain) {
  SceneRun run(1920, 1080, 96);
  TTavrelForm& form = run.Start(Fitted(SceneWindow::kOwnWindow));
  ASSERT_FALSE(form.ShowsStill());
  run.platform.AdvanceBy(3000);

  form.SetClientSize(400, 300);
  EXPECT_TRUE(form.ShowsStill());
  EXPECT_FALSE(ButtonsShow(form)) << "a lamp drawn over the picture";
  EXPECT_FALSE(form.ElvTimer->Enabled());
  EXPECT_FALSE(form.Timer1->Enabled());
  const int car_top = form.ImgElv->Top();
  run.platform.AdvanceBy(5000);
  EXPECT_EQ(form.ImgElv->Top(), car_top) << "the scene ran under the picture";
  const ui::Bitmap still = run.Frame();
  EXPECT_EQ(still.width, 400);
  EXPECT_NE(still.At(200, 150), 0x800000u) << "the form's maroon shows, not the picture";
  EXPECT_EQ(still.pixels, run.Frame().pixels);

  form.SetClientSize(400, 489);  // one pixel short: the roof would be cut
  EXPECT_TRUE(form.ShowsStill());
  form.SetClientSize(400, 490);
  EXPECT_FALSE(form.ShowsStill());
  EXPECT_TRUE(ButtonsShow(form));
  EXPECT_TRUE(form.ElvTimer->Enabled());
  EXPECT_TRUE(form.Timer1->Enabled());
  run.platform.AdvanceBy(30'000);
  EXPECT_GT(form.sim.tally.arrived, 0u) << "the scene started afresh";
}

TEST(SceneFit, AWindowOfItsOwnAsksForTheSmallestSizeTheSceneFits) {
  SceneRun run(1920, 1080, 120);
  TTavrelForm& form = run.Start(Fitted(SceneWindow::kOwnWindow));
  const auto windows = run.platform.Windows();
  ASSERT_EQ(windows.size(), 1u);
  const Size fits = SmallestFittingArea(120);
  EXPECT_EQ(windows[0].min_client, (ui::Size{fits.width, fits.height}));
  EXPECT_FALSE(form.ShowsStill()) << "its own 1280 x 960 fits";
}

TEST(SceneFit, AHighDpiScreenLowersTheDpiUntilTheDrawingFits) {
  SceneRun fitted(1920, 1080, 192);
  TTavrelForm& form = fitted.Start(Fitted(SceneWindow::kFullScreen));
  EXPECT_FALSE(form.ShowsStill());
  EXPECT_GE(form.geometry.ImgHaikei.top, 0) << "the roof is cut";
  EXPECT_EQ(form.geometry.scale.D, DpiScale(150));

  SceneRun unfitted(1920, 1080, 192);
  SceneOptions plain = Fitted(SceneWindow::kFullScreen);
  plain.fit_to_window = false;
  plain.lower_dpi_to_fit = false;
  TTavrelForm& cut = unfitted.Start(plain);
  EXPECT_LT(cut.geometry.ImgHaikei.top, 0) << "laid out at the screen's own DPI, whatever it cuts";
}

TEST(SceneFit, AFullScreenOnASmallMonitorShowsTheStillPictureAndInputStillEndsIt) {
  SceneRun run(1920, 1080, 96);
  run.platform.SetMonitors({{ui::Rect{0, 0, 1920, 1080}, 96}, {ui::Rect{1920, 0, 2560, 480}, 96}});
  SceneOptions options = Fitted(SceneWindow::kFullScreen);
  options.monitor = 1;
  options.layer = ui::WindowLayer::kSaver;
  TTavrelForm& form = run.Start(options);
  const auto windows = run.platform.Windows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0].monitor, 1);
  EXPECT_EQ(windows[0].layer, ui::WindowLayer::kSaver);
  EXPECT_EQ(form.ClientWidth(), 640);
  EXPECT_EQ(form.ClientHeight(), 480);
  EXPECT_TRUE(form.ShowsStill());
  run.platform.PressKey('A');
  EXPECT_TRUE(run.Ended());
}

}  // namespace
}  // namespace tavrel::testing
