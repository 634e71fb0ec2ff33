// "/s" and "/S" under Wine: a window over the whole screen, ended by a key.
#include <gtest/gtest.h>

#include <thread>

#include "tests/e2e/e2e_main.h"

namespace e2e {
namespace {

// Waits until the whole screen (its corners and centre) shows something other
// than the bare X root, which Xvfb paints black.
bool WaitForCoveredScreen(const Desktop& desktop, Screenshot* shot, const std::string& save_as) {
  auto deadline = std::chrono::steady_clock::now() + 30s;
  while (std::chrono::steady_clock::now() < deadline) {
    *shot = desktop.TakeScreenshot(save_as);
    const int w = desktop.width() - 1, h = desktop.height() - 1;
    const int points[][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}, {w / 2, h / 2}};
    bool covered = true;
    for (auto& p : points) covered = covered && !shot->Near(p[0], p[1], {0, 0, 0}, 0);
    if (covered) return true;
    std::this_thread::sleep_for(250ms);
  }
  return false;
}

TEST(SceneStart, CoversTheScreenAndAKeyEndsIt) {
  for (const char* sw : {"/s", "/S"}) {
    SCOPED_TRACE(sw);
    WineProcess scr(TheDesktop(), DistFolder() + "/タブレル.scr", {sw, "ignored"});
    Screenshot shot;
    ASSERT_TRUE(WaitForCoveredScreen(TheDesktop(), &shot, OutDir() + "/scene-start.png"))
        << "no window over the whole screen";
    EXPECT_TRUE(scr.Running());
    std::this_thread::sleep_for(500ms);
    TheDesktop().Key("Escape");
    auto code = scr.WaitForExit(20s);
    ASSERT_TRUE(code.has_value()) << "a key did not end the screensaver";
    EXPECT_EQ(*code, 0);
  }
}

}  // namespace
}  // namespace e2e
