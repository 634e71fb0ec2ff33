// `tavrel -background` on Wayland: the scene as an animated background on
// every output, under the windows, taking no input.
#include <gtest/gtest.h>

#include <thread>

#include "tests/wayland/wayland_support.h"

namespace e2e {
namespace {

using Background = OnSway;

TEST_F(Background, StaysUnderAWindowAndIgnoresInput) {
  SwaySession sway({"HEADLESS-1", 0, 0, 1280, 720});
  StagedTavrel staged;
  TavrelOnSway background(sway, staged, {"-background"});
  ASSERT_TRUE(ShowsSceneOn(sway, "HEADLESS-1", {0, 0, 1280, 720}, "alone")) << "stderr: " << background.Stderr();
  // Another program's window, floating at the left, beside the drawing at the
  // bottom centre: a second tavrel, whose own scene marks its place (420 x
  // 500, a little more than the least the scene fits in).
  TavrelOnSway window(sway, staged, {"-window"});
  const Area corner{0, 0, 420, 500};
  for (int tries = 0; tries < 50 && sway.Msg({"[app_id=tavrel]", "floating", "enable,", "resize", "set", "420",
                                              "500,", "move", "position", "0", "0"}) != 0;
       ++tries)
    std::this_thread::sleep_for(100ms);
  EXPECT_TRUE(ShowsSceneOn(sway, "HEADLESS-1", corner, "window")) << "stderr: " << window.Stderr();
  // Seconds of the background's ticks later the window is still on top, and
  // the background's drawing still shows beside it.
  std::this_thread::sleep_for(2s);
  EXPECT_TRUE(ShowsSceneOn(sway, "HEADLESS-1", corner, "window-later", 1s));
  EXPECT_TRUE(ShowsSceneOn(sway, "HEADLESS-1", {0, 0, 1280, 720}, "beside", 1s));
  // Input over the background goes to nothing of it.
  sway.PointerTo(900, 100);
  sway.Click(1);
  sway.PointerBy(30, 30);
  EXPECT_FALSE(background.WaitForExit(1s).has_value()) << "the background ended on input";
}

}  // namespace
}  // namespace e2e
