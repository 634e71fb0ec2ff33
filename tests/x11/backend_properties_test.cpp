// What the X11 backend's top-level windows tell the desktop, read back as a
// window manager reads it: WM_CLASS from the program's name, the caption
// in UTF-8, _NET_WM_PID and WM_CLIENT_MACHINE, the minimum size in
// WM_NORMAL_HINTS, the close box protocol, and the program's icon, also on
// windows made before it was set. A host's window is drawn into, not renamed.
#include "tests/x11/backend_harness.h"
// clang-format off
#include <X11/Xutil.h>
// clang-format on
#include <unistd.h>

#include <memory>

#include "tests/x11/window_properties.h"
#include "ui/platform/x11/x11_window.h"

namespace e2e {
namespace {

class BackendProperties : public ::testing::Test {
 protected:
  std::unique_ptr<ui::NativeWindow> TopLevel(const std::string& caption, ui::Size min_client = {}) {
    ui::CreateParams params;
    params.class_name = "TTest";
    params.caption = caption;
    params.style = ui::ws::kCaption | ui::ws::kThickFrame;
    params.bounds = ui::Rect::FromBounds(10, 10, 400, 300);
    params.min_client = min_client;
    auto window = platform_.CreateNativeWindow(params, events_);
    window->Show(false);
    Flush(platform_);
    return window;
  }

  WindowProperties Read(const ui::NativeWindow& window) {
    const auto read = ReadProperties(x_.display(), window.Handle());
    EXPECT_TRUE(read.has_value()) << "the window could not be read";
    return read.value_or(WindowProperties{});
  }

  Xvfb x_{640, 480};
  ui::X11Platform platform_{HarnessVoice(), x_.display().c_str()};
  RecordedEvents events_;
};

TEST_F(BackendProperties, TopLevelWindowTellsTheDesktopWhoItIs) {
  const auto window = TopLevel("タブレル 試験", {320, 240});
  const WindowProperties p = Read(*window);
  // The name the harness gives, as the program gives its own.
  EXPECT_EQ(p.wm_class, std::string("x11_backend_tests\0X11_backend_tests\0", 36));
  EXPECT_EQ(p.net_wm_name, "タブレル 試験");
  EXPECT_FALSE(p.wm_name.empty());
  ASSERT_EQ(p.pid.size(), 1u);
  EXPECT_EQ(p.pid[0], getpid());
  EXPECT_EQ(p.client_machine, HostName());
  EXPECT_EQ(p.protocols, std::vector<std::string>{"WM_DELETE_WINDOW"});
  ASSERT_TRUE(p.normal_hints.has_value());
  EXPECT_TRUE(p.normal_hints->flags & PMinSize);
  EXPECT_EQ(p.normal_hints->min_width, 320);
  EXPECT_EQ(p.normal_hints->min_height, 240);
  EXPECT_FALSE(p.override_redirect) << "an ordinary window is the window manager's";
}

TEST_F(BackendProperties, NoMinimumSizeUnlessAsked) {
  const auto window = TopLevel("free");
  const WindowProperties p = Read(*window);
  ASSERT_TRUE(p.normal_hints.has_value());
  EXPECT_FALSE(p.normal_hints->flags & PMinSize);
}

TEST_F(BackendProperties, IconReachesWindowsMadeBeforeAndAfter) {
  const auto before = TopLevel("before");
  const ui::IconPicture icon{2, 1, {0xFF102030, 0x00FFFFFF}};
  platform_.SetApplicationIcon(std::span(&icon, 1));
  const auto after = TopLevel("after");
  const std::vector<uint32_t> want = {2, 1, 0xFF102030, 0x00FFFFFF};
  EXPECT_EQ(Read(*before).icon, want);
  EXPECT_EQ(Read(*after).icon, want);
}

TEST_F(BackendProperties, HostWindowIsNotRenamed) {
  Display* host = XOpenDisplay(x_.display().c_str());
  ASSERT_NE(host, nullptr);
  std::unique_ptr<Display, int (*)(Display*)> closer(host, XCloseDisplay);
  const Window hosts = XCreateSimpleWindow(host, DefaultRootWindow(host), 0, 0, 200, 100, 0, 0, 0);
  XMapWindow(host, hosts);
  XSync(host, False);
  ui::CreateParams params;
  params.caption = "タブレル";
  params.style = ui::ws::kChild;
  params.parent = hosts;
  params.fills_parent = true;
  const auto window = platform_.CreateNativeWindow(params, events_);
  Flush(platform_);
  const auto p = ReadProperties(x_.display(), hosts);
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->wm_class, "");
  EXPECT_EQ(p->net_wm_name, "");
  EXPECT_TRUE(p->pid.empty());
}

}  // namespace
}  // namespace e2e
