// The scene outside the Windows full screen, on the headless backend: in a
// host's window (laid out for its size, input left to the host, ended by the
// window's end, errors to the run's sink) and in a framed window of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screensaver/run.h"
#include "screensaver/tests/scene_fixture.h"
#include "ui/platform/headless/headless_platform.h"

namespace tavrel {
namespace {

// Near a colour, allowing for JPEG.
bool Near(uint32_t pixel, uint32_t want) {
  for (int shift : {16, 8, 0}) {
    const int a = static_cast<int>(pixel >> shift & 0xFF), b = static_cast<int>(want >> shift & 0xFF);
    if (a - b > 24 || b - a > 24) return false;
  }
  return true;
}

constexpr uint32_t kLabelColumnBrown = 0xBE792F;

SceneOptions InHost(ui::NativeHandle host, std::string data_folder) {
  SceneOptions options;
  options.window = SceneWindow::kHostWindow;
  options.host = host;
  options.input_ends_it = false;
  options.data_folder = std::move(data_folder);
  return options;
}

ErrorSinks CollectHandlerErrors(std::vector<std::string>& errors) {
  ErrorSinks sinks;
  sinks.handler = [&errors](const std::string& t) { errors.push_back(t); };
  return sinks;
}

TEST(SceneHosted, LaidOutForTheHostsWindowWhichOwnsTheInputAndEndsIt) {
  ui::HeadlessPlatform platform(1024, 768, 96);
  platform.SetTimerRule(testing::TimerRuleUnderTest());
  const ui::NativeHandle host = platform.AddForeignWindow(ui::Rect::FromBounds(100, 50, 800, 600));
  SceneOptions options = InHost(host, testing::RepoDataFolder() + "/TavrelData");
  options.seed = 3;
  bool checked = false;
  platform.At(1000, [&] {
    platform.PressKey(ui::vk::kSpace);
    platform.MoveMouse(300, 300);
    platform.MoveMouse(310, 320);
    platform.Click(310, 320);
  });
  platform.At(2000, [&] {
    const auto windows = platform.Windows();
    ASSERT_EQ(windows.size(), 1u) << "input did not end the scene";
    EXPECT_EQ(windows[0].parent, host);
    EXPECT_EQ(windows[0].rect, ui::Rect::FromBounds(0, 0, 800, 600));
    // 600 pixels high: the design unscaled, its drawing centred at left 200,
    // top 600 - 490; the label column's brown at the drawing's (5, 60), below floor 5's label.
    const ui::Bitmap frame = platform.Capture(windows[0].handle);
    ASSERT_EQ(frame.width, 800);
    EXPECT_TRUE(Near(frame.At(205, 170), kLabelColumnBrown)) << std::hex << frame.At(205, 170);
    EXPECT_EQ(platform.CursorCount(), 0) << "the host's pointer is left alone";
    checked = true;
    platform.DestroyWindow(host);
  });
  platform.SetRunLimit(60000);
  std::vector<std::string> errors;
  EXPECT_EQ(RunScene(platform, options, CollectHandlerErrors(errors)), 0);
  EXPECT_TRUE(checked);
  EXPECT_EQ(platform.Now(), 2000) << "the host's window took the scene with it";
  EXPECT_TRUE(errors.empty());
}

TEST(SceneHosted, PictureErrorsGoToTheSinkAndTheSceneGoesOn) {
  ui::HeadlessPlatform platform(1024, 768, 96);
  platform.SetTimerRule(testing::TimerRuleUnderTest());
  const ui::NativeHandle host = platform.AddForeignWindow(ui::Rect::FromBounds(0, 0, 1024, 768));
  std::vector<std::string> errors;
  platform.SetClock(12, 0, 0);  // an even minute: scene 1
  platform.SetRunLimit(10000);
  EXPECT_EQ(RunScene(platform, InHost(host, "/nonexistent/pictures"), CollectHandlerErrors(errors)), 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "ファイル /nonexistent/pictures/Billding1.jpg は開けません.");
  EXPECT_TRUE(platform.MessageBoxes().empty());
  EXPECT_EQ(platform.Now(), 10000) << "the scene went on";
}

TEST(SceneHosted, OwnWindowIsFramedResizableAndEndsOnlyByClosing) {
  ui::HeadlessPlatform platform(1920, 1080, 96);
  platform.SetTimerRule(testing::TimerRuleUnderTest());
  SceneOptions options;
  options.window = SceneWindow::kOwnWindow;
  options.input_ends_it = false;
  options.data_folder = testing::RepoDataFolder() + "/TavrelData";
  platform.At(1000, [&] {
    const auto windows = platform.Windows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].caption, "タブレル");
    EXPECT_EQ(windows[0].style & ui::ws::kCaption, ui::ws::kCaption);
    EXPECT_TRUE(windows[0].style & ui::ws::kThickFrame);
    EXPECT_FALSE(windows[0].maximized);
    const ui::Bitmap frame = platform.Capture(windows[0].handle);
    EXPECT_EQ(frame.width, 1024);
    EXPECT_EQ(frame.height, 768);
    const ui::Rect client = ui::Rect::FromBounds(windows[0].rect.left + 3, windows[0].rect.top + 25, 10, 10);
    platform.PressKey(ui::vk::kEscape);
    platform.MoveMouse(client.left + 5, client.top + 5);
    platform.MoveMouse(client.left + 9, client.top + 9);
  });
  platform.At(2000, [&] {
    ASSERT_EQ(platform.Windows().size(), 1u) << "input did not end it";
    EXPECT_EQ(platform.CursorCount(), 0) << "the pointer stays visible";
    platform.SysCommand(platform.Windows()[0].handle, ui::sc::kClose, nullptr);
  });
  platform.SetRunLimit(60000);
  EXPECT_EQ(RunScene(platform, options), 0);
  EXPECT_EQ(platform.Now(), 2000) << "closing ended it";
}

}  // namespace
}  // namespace tavrel
