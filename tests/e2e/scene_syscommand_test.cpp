// The scene's answer to the system's request to start a screensaver, under
// Wine: SC_SCREENSAVE is answered with 1 and the scene runs on; another system
// command (SC_CLOSE) takes its default course, which closes the scene.
#include <gtest/gtest.h>

#include "tests/e2e/e2e_main.h"

namespace e2e {
namespace {

std::string Probe() {
  return BuildFolder() + "/tools/syscommand-probe/tavrel-syscommand-probe.exe";
}

int SendSysCommand(const std::string& command) {
  WineProcess probe(TheDesktop(), Probe(), {"TTavrelForm", command});
  auto code = probe.WaitForExit(30s);
  return code ? *code : -1;
}

TEST(SceneSysCommand, ScreenSaveIsAnsweredAndOtherCommandsTakeTheirDefaultCourse) {
  ASSERT_TRUE(FileExists(Probe())) << Probe() << " is missing: run scripts/build";
  WineProcess scr(TheDesktop(), DistFolder() + "/タブレル.scr", {"/s"});

  EXPECT_EQ(SendSysCommand("F140"), 1) << "SC_SCREENSAVE answered with 1";
  // That the scene runs on only time can show: a second in which it may not
  // end (the wait ends early, and fails, if it does).
  EXPECT_FALSE(scr.WaitForExit(1s).has_value()) << "SC_SCREENSAVE must not end the scene";

  // SC_CLOSE goes on to the default handling, which closes the window.
  EXPECT_EQ(SendSysCommand("F060"), 0);
  auto code = scr.WaitForExit(20s);
  ASSERT_TRUE(code.has_value()) << "SC_CLOSE did not reach the default handling";
  EXPECT_EQ(*code, 0);
}

}  // namespace
}  // namespace e2e
