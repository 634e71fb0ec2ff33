// The installer minimised and brought back from its taskbar entry, under Wine:
// the minimise button minimises the application window that carries the entry
// and hides the form with it; the entry's restore (what a click on its taskbar
// button sends) shows the form again, restored and active, the first time.
#include <gtest/gtest.h>

#include "tests/e2e/e2e_main.h"

namespace e2e {
namespace {

constexpr int kVisible = 1, kMinimised = 2, kForeground = 4;

std::string Tool(const std::string& folder, const std::string& exe) {
  return BuildFolder() + "/tools/" + folder + "/" + exe;
}

int RunTool(const std::vector<std::string>& argv_after_program, const std::string& program) {
  WineProcess tool(TheDesktop(), program, argv_after_program);
  auto code = tool.WaitForExit(30s);
  return code ? *code : -1;
}

int SysCommand(const std::string& window_class, const std::string& command) {
  return RunTool({window_class, command}, Tool("syscommand-probe", "tavrel-syscommand-probe.exe"));
}

int State(const std::string& window_class) {
  return RunTool({window_class}, Tool("window-probe", "tavrel-window-probe.exe"));
}

// The window's state once its `mask` bits read `want`, or the last state seen
// when they do not within 30 s. A system command is sent once; the window
// answers it in its own time, seconds later under emulation.
int StateOnceItReads(const std::string& window_class, int mask, int want) {
  int state = -1;
  WaitUntil(
      [&] {
        state = State(window_class);
        return (state & mask) == want;
      },
      30s, 200ms);
  return state;
}

TEST(InstallerTaskbar, MinimiseHidesTheFormAndOneRestoreBringsItBackActive) {
  const Desktop& desktop = TheDesktop();
  ASSERT_TRUE(FileExists(Tool("window-probe", "tavrel-window-probe.exe"))) << "run scripts/build";
  WineProcess setup(desktop, DistFolder() + "/TavrelSetUp.exe", {}, desktop.prefix() + "/drive_c");
  ASSERT_FALSE(desktop.WaitForWindow("^タブレルのインストール$", 60s).empty()) << "no installer window";
  constexpr int kAll = kVisible | kMinimised | kForeground;
  EXPECT_EQ(StateOnceItReads("TForm1", kAll, kVisible | kForeground), kVisible | kForeground)
      << "shown and active at the start";

  SysCommand("TForm1", "F020");  // SC_MINIMIZE: the caption bar's minimise button
  EXPECT_EQ(StateOnceItReads("TApplication", kMinimised, kMinimised) & kMinimised, kMinimised)
      << "the taskbar entry is minimised";
  EXPECT_EQ(StateOnceItReads("TForm1", kVisible, 0) & kVisible, 0) << "the form goes with its taskbar entry";

  SysCommand("TApplication", "F120");  // SC_RESTORE: a click on the minimised taskbar button
  EXPECT_EQ(StateOnceItReads("TApplication", kMinimised, 0) & kMinimised, 0);
  EXPECT_EQ(StateOnceItReads("TForm1", kAll, kVisible | kForeground), kVisible | kForeground)
      << "back, not minimised, and active";
  EXPECT_FALSE(desktop.WaitForWindow("^タブレルのインストール$", 5s).empty()) << "not on the screen";

  SysCommand("TForm1", "F060");  // SC_CLOSE
  auto code = setup.WaitForExit(20s);
  ASSERT_TRUE(code.has_value()) << "the installer did not close";
  EXPECT_EQ(*code, 0);
}

}  // namespace
}  // namespace e2e
