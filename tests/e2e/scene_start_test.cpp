// "/s" and "/S" under Wine: a window over the whole screen, ended by a key.
#include <gtest/gtest.h>

#include "tests/e2e/e2e_main.h"

namespace e2e {
namespace {

TEST(SceneStart, CoversTheScreenAndAKeyEndsIt) {
  for (const char* sw : {"/s", "/S"}) {
    SCOPED_TRACE(sw);
    WineProcess scr(TheDesktop(), DistFolder() + "/タブレル.scr", {sw, "ignored"});
    Screenshot shot;
    ASSERT_TRUE(TheDesktop().WaitForCoveredScreen(30s, &shot, OutDir() + "/scene-start.png"))
        << "no window over the whole screen";
    EXPECT_TRUE(scr.Running());
    // Covering the screen, the scene window is shown and active: the key can go at once.
    TheDesktop().Key("Escape");
    auto code = scr.WaitForExit(20s);
    ASSERT_TRUE(code.has_value()) << "a key did not end the screensaver";
    EXPECT_EQ(*code, 0);
  }
}

}  // namespace
}  // namespace e2e
