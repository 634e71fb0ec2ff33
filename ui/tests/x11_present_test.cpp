// The X11 backend's pixel path on a tiny window of a private Xvfb: a known
// frame presented through MIT-SHM and through the plain XPutImage fallback
// shows exactly the same pixels, whole and as dirty rectangles; an overlay
// shows over it, and again after an exposure.
// gtest first: Xlib's macros (None, Bool) would break its templates.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/display/xvfb.h"
#include "ui/platform/x11/x11_platform.h"
#include "ui/platform/x11/x11_window.h"

namespace ui {
namespace {

class NoEvents : public WindowEvents {
 public:
  void NativeKeyDown(uint16_t, ShiftState) override {}
  void NativeMouseDown(MouseButton, ShiftState, int, int) override {}
  void NativeMouseUp(MouseButton, ShiftState, int, int) override {}
  void NativeMouseMove(ShiftState, int, int) override {}
  bool NativeSysCommand(uint32_t, intptr_t*) override { return false; }
  void NativeCloseRequest() override {}
  void NativeResized(int, int) override {}
  void NativeTimer(int, int) override { platform->PostQuit(); }
  void NativeFocus() override {}
  void NativeDestroyed() override {}
  Platform* platform = nullptr;
};

constexpr int kWidth = 7, kHeight = 5;
// The private server's screen (tests/display: -displayfd, -noreset): room for the tiny window.
constexpr int kScreenWidth = 64, kScreenHeight = 48;

// Every pixel different, every channel used.
uint32_t Known(int x, int y) {
  return static_cast<uint32_t>((x * 37 + 11) << 16 | (y * 53 + 7) << 8 | ((x + y) * 29 + 3));
}

// What the window shows, row by row, read over a connection of its own.
std::vector<uint32_t> Shown(const e2e::Xvfb& xvfb, NativeWindow& window) {
  std::vector<uint32_t> shown;
  Display* d = XOpenDisplay(xvfb.display().c_str());
  if (!d) return shown;
  XImage* image = XGetImage(d, static_cast<Window>(window.Handle()), 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
  if (image) {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) shown.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu);
    XDestroyImage(image);
  }
  XCloseDisplay(d);
  return shown;
}

// The name this test program speaks with; nothing is told.
ProgramVoice Voice() { return {"ui_x11_tests", {}}; }

// Runs the loop in short turns, so that the map, the exposures and the puts go
// through it, until the window shows `expected` or 5 s have passed; returns
// what it shows then.
template <typename Expected>
std::vector<uint32_t> ShownOnceSettled(X11Platform& platform, NativeWindow& window, const e2e::Xvfb& xvfb,
                                       Expected expected) {
  std::vector<uint32_t> want;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) want.push_back(expected(x, y));
  std::vector<uint32_t> shown;
  e2e::WaitUntil(
      [&] {
        window.SetTimer(1, 20);
        platform.RunMessageLoop();
        shown = Shown(xvfb, window);
        return shown == want;
      },
      std::chrono::seconds(5), std::chrono::milliseconds(0));
  return shown;
}

template <typename Expected>
void ExpectPixels(const std::vector<uint32_t>& shown, Expected expected, const char* what) {
  ASSERT_EQ(shown.size(), static_cast<size_t>(kWidth * kHeight)) << what << ": the window could not be read";
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      EXPECT_EQ(shown[static_cast<size_t>(y * kWidth + x)], expected(x, y)) << what << ": pixel " << x << "," << y;
}

std::unique_ptr<NativeWindow> TinyWindow(X11Platform& platform, NoEvents& events) {
  events.platform = &platform;
  CreateParams params;
  params.class_name = "TTest";
  params.style = ws::kPopup;
  params.bounds = Rect::FromBounds(0, 0, kWidth, kHeight);
  auto window = platform.CreateNativeWindow(params, events);
  window->Show(false);
  const Surface s = window->Framebuffer(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) s.Row(y)[x] = Known(x, y);
  return window;
}

struct PathCase {
  const char* name;
  X11Presentation presentation;
  bool shared_memory;
  bool in_pieces;  // presented as dirty rectangles, not as one
};

class X11PixelPath : public testing::TestWithParam<PathCase> {};

TEST_P(X11PixelPath, ShowsTheKnownFrame) {
  const PathCase& c = GetParam();
  const e2e::Xvfb xvfb(kScreenWidth, kScreenHeight);
  std::vector<uint32_t> shown;
  {
    X11Platform platform(Voice(), xvfb.display().c_str(), c.presentation);
    NoEvents events;
    auto window = TinyWindow(platform, events);
    const Surface s = window->Framebuffer(kWidth, kHeight);
    EXPECT_EQ(dynamic_cast<X11Window&>(*window).SharedMemory(), c.shared_memory);
    if (c.in_pieces) {
      const std::array<Rect, 3> pieces = {Rect{0, 0, 7, 2}, Rect{0, 2, 3, 5}, Rect{3, 2, 7, 5}};
      window->Present(pieces);
    } else {
      const std::array<Rect, 1> whole = {s.Bounds()};
      window->Present(whole);
    }
    shown = ShownOnceSettled(platform, *window, xvfb, Known);
  }
  ExpectPixels(shown, Known, "the known frame");
}

const PathCase kPaths[] = {
    {"SharedMemory", X11Presentation::kSharedMemoryWhenOffered, true, false},
    {"SharedMemoryInPieces", X11Presentation::kSharedMemoryWhenOffered, true, true},
    {"PutImage", X11Presentation::kPutImage, false, false},
    {"PutImageInPieces", X11Presentation::kPutImage, false, true},
};

INSTANTIATE_TEST_SUITE_P(Paths, X11PixelPath, testing::ValuesIn(kPaths),
                         [](const testing::TestParamInfo<PathCase>& p) { return std::string(p.param.name); });

TEST(X11Overlay, ShowsOverTheFrameAndAgainAfterAnExposure) {
  const e2e::Xvfb xvfb(kScreenWidth, kScreenHeight);
  X11Platform platform(Voice(), xvfb.display().c_str(), X11Presentation::kSharedMemoryWhenOffered);
  NoEvents events;
  auto window = TinyWindow(platform, events);
  const Rect place{2, 1, 5, 3};
  const Surface overlay = window->Overlay(place.Width(), place.Height());
  ASSERT_NE(overlay.pixels, nullptr);
  for (int y = 0; y < overlay.height; ++y)
    for (int x = 0; x < overlay.width; ++x) overlay.Row(y)[x] = 0xFFFFFFu - Known(place.left + x, place.top + y);
  auto with_overlay = [&](int x, int y) { return place.Contains(x, y) ? 0xFFFFFFu - Known(x, y) : Known(x, y); };

  const std::array<Rect, 1> whole = {Rect{0, 0, kWidth, kHeight}};
  window->Present(whole);
  window->ShowOverlay(place, true);
  ExpectPixels(ShownOnceSettled(platform, *window, xvfb, with_overlay), with_overlay, "overlay shown");

  // Another client paints the window black and exposes it: both come back.
  Display* other = XOpenDisplay(xvfb.display().c_str());
  ASSERT_NE(other, nullptr);
  const auto w = static_cast<Window>(window->Handle());
  GC gc = XCreateGC(other, w, 0, nullptr);
  XSetForeground(other, gc, 0);
  XFillRectangle(other, w, gc, 0, 0, kWidth, kHeight);
  XClearArea(other, w, 0, 0, 0, 0, True);
  XFreeGC(other, gc);
  XCloseDisplay(other);
  ExpectPixels(ShownOnceSettled(platform, *window, xvfb, with_overlay), with_overlay, "after an exposure");

  // Ended, the framebuffer alone shows again where it is presented.
  window->ShowOverlay({}, false);
  window->Present(whole);
  ExpectPixels(ShownOnceSettled(platform, *window, xvfb, Known), Known, "overlay ended");
}

TEST(X11Overlay, NoneOverPlainPuts) {
  const e2e::Xvfb xvfb(kScreenWidth, kScreenHeight);
  X11Platform platform(Voice(), xvfb.display().c_str(), X11Presentation::kPutImage);
  NoEvents events;
  auto window = TinyWindow(platform, events);
  EXPECT_EQ(window->Overlay(3, 2).pixels, nullptr);
}

}  // namespace
}  // namespace ui
