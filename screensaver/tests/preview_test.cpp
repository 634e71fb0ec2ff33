// The preview start on the headless backend: the window made a child of the
// host's window and sized to it, the picture over it, the forms of the handle,
// the failures of a missing or dead parent, and the ways the preview ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "screensaver/preview_form.h"
#include "screensaver/run.h"
#include "screensaver/tavrel_main.h"
#include "ui/platform/headless/headless_platform.h"

namespace tavrel {
namespace {

constexpr uint32_t kChildOnly = ui::ws::kChild | ui::ws::kPopup;

// Mean colour of each cell of a 4 x 4 grid over a picture: the same for a
// picture and any stretched copy of it, whatever the scaling filter, and
// different for a cropped, shifted or missing one.
std::array<std::array<int, 3>, 16> CellMeans(const ui::Bitmap& b) {
  std::array<std::array<long long, 4>, 16> sums{};
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      auto& s = sums[static_cast<size_t>(y * 4 / b.height * 4 + x * 4 / b.width)];
      const uint32_t p = b.At(x, y);
      s[0] += p >> 16 & 0xFF;
      s[1] += p >> 8 & 0xFF;
      s[2] += p & 0xFF;
      ++s[3];
    }
  std::array<std::array<int, 3>, 16> means{};
  for (size_t i = 0; i < 16; ++i)
    for (size_t c = 0; c < 3; ++c) means[i][c] = static_cast<int>(sums[i][c] / std::max(1LL, sums[i][3]));
  return means;
}

void ExpectShowsThePreviewPicture(const ui::Bitmap& frame) {
  const auto want = CellMeans(BuiltInPreview());
  const auto got = CellMeans(frame);
  for (size_t i = 0; i < 16; ++i)
    for (size_t c = 0; c < 3; ++c) EXPECT_NEAR(got[i][c], want[i][c], 10) << "cell " << i << " channel " << c;
}

struct HostCase {
  const char* name;
  int dpi;
  ui::Rect outer;  // the host's window on the screen
  int border;
  int width, height;  // the preview's expected size: the host's outer size
};

TEST(Preview, ChildOfTheHostAtItsClientCornerWithItsOuterSizeShowingThePicture) {
  for (const HostCase& c : {
           HostCase{"152x112", 96, ui::Rect::FromBounds(300, 200, 152, 112), 0, 152, 112},
           HostCase{"152x112 at 144 dpi", 144, ui::Rect::FromBounds(300, 200, 152, 112), 0, 152, 112},
           HostCase{"bordered", 96, ui::Rect::FromBounds(40, 60, 160, 130), 4, 160, 130},
       }) {
    SCOPED_TRACE(c.name);
    ui::HeadlessPlatform platform(1024, 768, c.dpi);
    const ui::NativeHandle host = platform.AddForeignWindow(c.outer, c.border);
    PreviewRun run;
    run.PrvParent = static_cast<int32_t>(host);
    bool checked = false;
    platform.At(500, [&] {
      const auto windows = platform.Windows();
      ASSERT_EQ(windows.size(), 1u);
      const auto& w = windows[0];
      EXPECT_EQ(w.class_name, "TPrvForm");
      EXPECT_EQ(w.parent, host);
      EXPECT_EQ(w.style & kChildOnly, ui::ws::kChild);
      EXPECT_TRUE(w.visible);
      EXPECT_EQ(w.rect, ui::Rect::FromBounds(0, 0, c.width, c.height)) << "relative to the host's client area";
      ui::Rect on_screen;
      ASSERT_TRUE(platform.GetWindowRect(w.handle, &on_screen));
      EXPECT_EQ(on_screen.left, c.outer.left + c.border);
      EXPECT_EQ(on_screen.top, c.outer.top + c.border);
      EXPECT_EQ(run.PrvRect, c.outer);
      ASSERT_NE(run.PrvForm, nullptr);
      EXPECT_EQ(run.PrvForm->Image1->Width(), c.width);
      EXPECT_EQ(run.PrvForm->Image1->Height(), c.height);
      const ui::Bitmap frame = platform.Capture(w.handle);
      ASSERT_EQ(frame.width, c.width);
      ASSERT_EQ(frame.height, c.height);
      ExpectShowsThePreviewPicture(frame);
      EXPECT_FALSE(platform.ApplicationWindowVisible()) << "no taskbar entry";
      EXPECT_EQ(platform.CursorCount(), 0) << "the cursor is left alone";
      checked = true;
      platform.DestroyWindow(host);
    });
    platform.SetRunLimit(60000);
    EXPECT_EQ(RunPreview(platform, run), 0);
    EXPECT_EQ(run.PrvForm, nullptr) << "the form went with its run";
    EXPECT_TRUE(checked);
    EXPECT_EQ(platform.Now(), 500) << "the host's window took the preview and the program with it";
    EXPECT_TRUE(platform.MessageBoxes().empty());
  }
}

TEST(Preview, EveryFormOfTheHandleNamesTheSameWindow) {
  ui::HeadlessPlatform probe;
  const ui::NativeHandle first = probe.AddForeignWindow(ui::Rect::FromBounds(0, 0, 152, 112));
  const std::string n = std::to_string(first);
  char hex[16];
  std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(first));
  std::vector<std::string> forms;
  for (const char* prefix : {"", "00", "+", "  "}) forms.push_back(std::string(prefix).append(n));
  for (const char* prefix : {"$", "0x"}) forms.push_back(std::string(prefix).append(hex));
  for (const std::string& arg : forms) {
    SCOPED_TRACE(arg);
    ui::HeadlessPlatform platform;
    const ui::NativeHandle host = platform.AddForeignWindow(ui::Rect::FromBounds(10, 10, 152, 112));
    ASSERT_EQ(host, first);
    platform.At(100, [&] {
      ASSERT_EQ(platform.Windows().size(), 1u);
      EXPECT_EQ(platform.Windows()[0].parent, host);
      platform.DestroyWindow(host);
    });
    platform.SetRunLimit(10000);
    EXPECT_EQ(RunTavrel({"x.scr", "/P", arg, "ignored"}, platform), 0);
  }
}

TEST(Preview, NoParentOrADeadHandleEndsWithTheRunTimeErrorBox) {
  struct Case {
    const char* handle;
    const char* error_class;
    std::string shown;  // the message's end as the box shows it, with one full stop
  };
  for (const Case& c : {Case{"0", "EInvalidOperation", "コントロール 'PrvForm' は親ウィンドウを持っていません."},
                        Case{"123", "EOSError", "ウィンドウ ハンドルが無効です。"}}) {
    SCOPED_TRACE(c.handle);
    ui::HeadlessPlatform platform;
    platform.SetProgramFilePath("/opt/タブレル.scr");
    platform.AddForeignWindow(ui::Rect::FromBounds(10, 10, 152, 112));  // some other window
    EXPECT_EQ(RunTavrel({"x.scr", "/p", c.handle}, platform), 1);
    ASSERT_EQ(platform.MessageBoxes().size(), 1u);
    const auto& box = platform.MessageBoxes()[0];
    EXPECT_EQ(box.caption, "アプリケーション エラー");
    EXPECT_EQ(box.icon, ui::MessageBoxIcon::kStop);
    EXPECT_NE(box.text.find(c.error_class), std::string::npos) << box.text;
    EXPECT_NE(box.text.find("タブレル.scr"), std::string::npos) << box.text;
    const std::string& tail = c.shown;
    ASSERT_GE(box.text.size(), tail.size());
    EXPECT_EQ(box.text.substr(box.text.size() - tail.size()), tail);
    EXPECT_TRUE(platform.Windows().empty()) << "no window before the box";
    PreviewRun run;
    run.PrvParent = std::stoi(c.handle);
    ui::HeadlessPlatform again;
    EXPECT_EQ(RunPreview(again, run), 1);
    EXPECT_EQ(run.PrvRect, ui::Rect{}) << "the rectangle of no window stays zero";
  }
}

// A host whose window disappears without its child being told, as when the
// host's process is killed and the system tears its windows down.
class VanishingHost : public ui::HeadlessPlatform {
 public:
  bool IsWindow(ui::NativeHandle window) override {
    return window != gone && ui::HeadlessPlatform::IsWindow(window);
  }
  ui::NativeHandle gone = 0;
};

TEST(Preview, EndsWithinASecondOfTheHostVanishingSilently) {
  VanishingHost platform;
  const ui::NativeHandle host = platform.AddForeignWindow(ui::Rect::FromBounds(10, 10, 152, 112));
  platform.At(2300, [&] { platform.gone = host; });
  platform.SetRunLimit(60000);
  EXPECT_EQ(RunTavrel({"x.scr", "/p", std::to_string(host)}, platform), 0);
  EXPECT_GT(platform.Now(), 2300);
  EXPECT_LE(platform.Now(), 3300);
  EXPECT_TRUE(platform.MessageBoxes().empty());
}

TEST(Preview, ClicksKeysAndTimeChangeNothingWhileTheHostStays) {
  ui::HeadlessPlatform platform;
  const ui::NativeHandle host = platform.AddForeignWindow(ui::Rect::FromBounds(10, 10, 152, 112));
  ui::Bitmap first;
  platform.At(1000, [&] { first = platform.Capture(platform.Windows()[0].handle); });
  platform.At(2000, [&] {
    platform.MoveMouse(60, 50);
    platform.Click(60, 50);
    platform.Click(100, 90, ui::MouseButton::kRight);
    platform.PressKey(ui::vk::kSpace);
    platform.PressKey(ui::vk::kEscape);
  });
  platform.At(29000, [&] {
    ASSERT_EQ(platform.Windows().size(), 1u);
    EXPECT_TRUE(platform.Windows()[0].visible);
    const ui::Bitmap last = platform.Capture(platform.Windows()[0].handle);
    EXPECT_EQ(last.pixels, first.pixels) << "a still picture";
  });
  platform.SetRunLimit(30000);
  EXPECT_EQ(RunTavrel({"x.scr", "/p", std::to_string(host)}, platform), 0);
  EXPECT_FALSE(platform.QuitPosted()) << "nothing but the host's going ends the preview";
  EXPECT_EQ(platform.Now(), 30000);
  EXPECT_TRUE(platform.MessageBoxes().empty());
  EXPECT_EQ(platform.CursorCount(), 0);
}

TEST(Preview, AHostsWindowLowerThanTheSceneShowsThePictureInsteadOfTheScene) {
  ui::HeadlessPlatform platform;
  const ui::NativeHandle host = platform.AddForeignWindow(ui::Rect::FromBounds(10, 10, 300, 200));
  SceneOptions options;
  options.window = SceneWindow::kHostWindow;
  options.host = host;
  options.input_ends_it = false;
  platform.At(500, [&] {
    const auto windows = platform.Windows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].class_name, "TPrvForm");
    EXPECT_EQ(windows[0].rect, ui::Rect::FromBounds(0, 0, 300, 200));
    ExpectShowsThePreviewPicture(platform.Capture(windows[0].handle));
    platform.DestroyWindow(host);
  });
  platform.SetRunLimit(60000);
  EXPECT_EQ(RunScene(platform, options), 0);
  EXPECT_EQ(platform.Now(), 500);
}

}  // namespace
}  // namespace tavrel
