// `tavrel` in a Wayland session without options: an xdg-shell window of its
// own, laid out for the size the compositor gives it and again after a
// resize, ended with 0 by the compositor's close request.
#include <gtest/gtest.h>

#include "tests/wayland/wayland_support.h"

namespace e2e {
namespace {

using Window = OnSway;

TEST_F(Window, FillsItsTiledPlaceThenFollowsAResize) {
  SwaySession sway({"HEADLESS-1", 0, 0, 1280, 720});
  StagedTavrel staged;
  TavrelOnSway tavrel(sway, staged, {});
  // Tiled alone without borders or gaps, the window is the whole output.
  ASSERT_TRUE(ShowsSceneOn(sway, "HEADLESS-1", {0, 0, 1280, 720}, "tiled")) << "stderr: " << tavrel.Stderr();
  ASSERT_EQ(sway.Msg({"[app_id=tavrel]", "floating", "enable,", "resize", "set", "900", "600,", "move", "position",
                      "0", "0"}),
            0);
  EXPECT_TRUE(ShowsSceneOn(sway, "HEADLESS-1", {0, 0, 900, 600}, "resized")) << "stderr: " << tavrel.Stderr();
  EXPECT_TRUE(tavrel.Running());
}

TEST_F(Window, EndsWithZeroWhenClosed) {
  SwaySession sway({"HEADLESS-1", 0, 0, 1024, 768});
  StagedTavrel staged;
  TavrelOnSway tavrel(sway, staged, {});
  ASSERT_TRUE(ShowsSceneOn(sway, "HEADLESS-1", {0, 0, 1024, 768}, "scene")) << "stderr: " << tavrel.Stderr();
  ASSERT_EQ(sway.Msg({"[app_id=tavrel]", "kill"}), 0);
  const auto code = tavrel.WaitForExit(5s);
  ASSERT_TRUE(code.has_value()) << "still running 5 s after the close request";
  EXPECT_EQ(*code, 0) << "stderr: " << tavrel.Stderr();
}

}  // namespace
}  // namespace e2e
