// The screensaver's command line under Wine: which starts end at once, which
// show the scene, and the error box of a bad preview handle.
#include <gtest/gtest.h>

#include "tests/e2e/e2e_main.h"

namespace e2e {
namespace {

std::string Scr() { return DistFolder() + "/タブレル.scr"; }

TEST(CommandLine, OtherStartsEndAtOnceWithoutAWindow) {
  const std::vector<std::vector<std::string>> starts = {{}, {"/c"}, {"/c:1234"}, {"/a"}, {"-s"}, {"/Save"}};
  for (const auto& args : starts) {
    WineProcess scr(TheDesktop(), Scr(), args);
    auto code = scr.WaitForExit(30s);
    ASSERT_TRUE(code.has_value()) << "still running: " << (args.empty() ? "(none)" : args[0]);
    EXPECT_EQ(*code, 0) << (args.empty() ? "(none)" : args[0]);
    // Looked for after the exit, so an error box left on the desktop by this start would be found
    // here.
    EXPECT_TRUE(TheDesktop().FindWindows("アプリケーション エラー").empty());
  }
}

// Each start must put up the box, stay alive while it is open, and end with code 1 once Return
// closes it. The box has to be found first, because its window id is where the key is sent.
TEST(CommandLine, BadPreviewHandleShowsTheRunTimeErrorBox) {
  const std::vector<std::vector<std::string>> starts = {{"/p", "abc"}, {"/p"}, {"/P", "12a"}};
  for (const auto& args : starts) {
    SCOPED_TRACE(args.size() > 1 ? args[1] : "(no handle)");
    WineProcess scr(TheDesktop(), Scr(), args);
    std::string box = TheDesktop().WaitForWindow("^アプリケーション エラー$", 30s);
    ASSERT_FALSE(box.empty()) << "no error box";
    // Only the "abc" start leaves a picture in the output folder.
    if (args.size() > 1 && args[1] == "abc") TheDesktop().TakeScreenshot(OutDir() + "/preview-abc-error.png");
    EXPECT_TRUE(scr.Running()) << "the box must be modal";
    TheDesktop().Key("Return", box);
    auto code = scr.WaitForExit(20s);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 1);
  }
}

}  // namespace
}  // namespace e2e
