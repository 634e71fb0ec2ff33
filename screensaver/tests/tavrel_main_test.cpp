// The screensaver's entry on the headless backend: which starts make a window,
// how a key ends the scene, and the run time's box for a bad preview handle.
#include <gtest/gtest.h>

#include "screensaver/tavrel_main.h"
#include "ui/platform/headless/headless_platform.h"

namespace tavrel {
namespace {

TEST(TavrelMain, OtherStartsEndAtOnceWithoutAWindow) {
  // The first word is the program's name. A dash in place of the slash, or a longer word that
  // merely begins with s, does not start the scene.
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {"x.scr"}, {"x.scr", "/c"}, {"x.scr", "/c:1234"}, {"x.scr", "/a"}, {"x.scr", "-s"}, {"x.scr", "/Save"}}) {
    ui::HeadlessPlatform platform(1024, 768, 96);
    EXPECT_EQ(RunTavrel(args, platform), 0) << args.back();
    EXPECT_TRUE(platform.Windows().empty());
    EXPECT_TRUE(platform.MessageBoxes().empty());
  }
}

TEST(TavrelMain, SceneCoversTheScreenAndAKeyEndsIt) {
  for (const char* sw : {"/s", "/S"}) {
    SCOPED_TRACE(sw);
    ui::HeadlessPlatform platform(1024, 768, 96);
    platform.SetRunLimit(60000);
    // Scheduled beforehand because RunTavrel returns only after the scene has ended, when its
    // window can no longer be looked at.
    platform.At(2000, [&] {
      const auto windows = platform.Windows();
      // A failed ASSERT leaves only this callback, so the key is then not pressed and the time
      // check after the run fails too.
      ASSERT_EQ(windows.size(), 1u);
      EXPECT_EQ(windows[0].class_name, "TTavrelForm");
      EXPECT_TRUE(windows[0].visible);
      // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
      EXPECT_EQ(windows[0].rect, (ui::Rect{0, 0, 1024, 768}));
      EXPECT_FALSE(platform.ApplicationWindowVisible()) << "no taskbar entry";
      platform.PressKey(ui::vk::kMenu);
    });
    EXPECT_EQ(RunTavrel({"x.scr", sw, "ignored"}, platform), 0);
    // The platform's clock still stands at the moment of the key press, so the scene ended without
    // waiting for a later tick.
    EXPECT_EQ(platform.Now(), 2000) << "the key ended it";
  }
}

TEST(TavrelMain, BadPreviewHandleShowsTheRunTimeErrorBoxAndExitsWithOne) {
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {"x.scr", "/p", "abc"}, {"x.scr", "/p"}, {"x.scr", "/P", "12a"}}) {
    ui::HeadlessPlatform platform(1024, 768, 96);
    platform.SetProgramFilePath("/opt/タブレル.scr");
    EXPECT_EQ(RunTavrel(args, platform), 1);
    ASSERT_EQ(platform.MessageBoxes().size(), 1u);
    const auto& box = platform.MessageBoxes()[0];
    EXPECT_EQ(box.caption, "アプリケーション エラー");
    EXPECT_NE(box.text.find("EConvertError"), std::string::npos);
    EXPECT_NE(box.text.find("タブレル.scr"), std::string::npos);
    // The message quotes the handle as given: '12a' for the last case, and an empty pair of quotes
    // when the handle is absent. Only the end of the box's text is compared, since the error class
    // and program file come before it.
    std::string message = "'";
    message.append(args.size() > 2 ? args[2] : std::string()).append("' は整数ではありません.");
    EXPECT_EQ(box.text.substr(box.text.size() - message.size()), message);
    EXPECT_TRUE(platform.Windows().empty()) << "no window before the box";
  }
}

}  // namespace
}  // namespace tavrel
