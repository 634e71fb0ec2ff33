// The X11 backend on every kind of TrueColor screen: 16 bits (5-6-5), 24, 30
// (10-10-10) and a 32-bit window whose top byte is alpha. A known frame,
// presented in pieces through MIT-SHM and through plain XPutImage, then a
// moving picture's overlay over it, and both again after another client has
// painted over them: what the server shows is the frame's colours within
// the visual's precision, fully opaque. A screen that is not TrueColor at
// all is refused with a message that names its kind.
#include "tests/x11/backend_harness.h"
// clang-format off
#include <X11/Xutil.h>
// clang-format on

#include <array>
#include <cstdio>
#include <memory>
#include <ostream>

#include "ui/error.h"
#include "ui/platform/x11/x11_window.h"

namespace e2e {
namespace {

using ui::X11Presentation;

constexpr int kWidth = 9, kHeight = 6;

// Every pixel different, every channel's whole range used, 0 and 255 included.
uint32_t Known(int x, int y) {
  const auto level = [](int v) { return static_cast<uint32_t>(v % 256); };
  return level(x * 31 + y * 3 + (x == kWidth - 1 ? 255 : 0)) << 16 | level(y * 51) << 8 | level((x + y) * 29);
}

uint32_t Inverse(int x, int y) { return 0xFFFFFFu - Known(x, y); }

std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%06x", value);
  return text;
}

enum class Target {
  kOwnWindow,   // a window of the backend's own, on the screen's default visual
  kArgbWindow,  // a host's 32-bit window (alpha in the top byte), drawn into
};

struct VisualCase {
  const char* name;
  int screen_depth;
  Target target;
  X11Presentation presentation;
};

void PrintTo(const VisualCase& c, std::ostream* os) { *os << c.name; }

// A host's window with the screen's 32-bit TrueColor visual, as compositing
// desktops give their savers; 0 where the server offers none.
Window MakeArgbWindow(Display* d) {
  XVisualInfo info{};
  if (!XMatchVisualInfo(d, DefaultScreen(d), 32, TrueColor, &info)) return 0;
  XSetWindowAttributes a{};
  a.colormap = XCreateColormap(d, DefaultRootWindow(d), info.visual, AllocNone);
  a.border_pixel = 0;
  a.background_pixel = 0;
  const Window w = XCreateWindow(d, DefaultRootWindow(d), 0, 0, kWidth, kHeight, 0, 32, InputOutput, info.visual,
                                 CWColormap | CWBorderPixel | CWBackPixel, &a);
  XMapWindow(d, w);
  XSync(d, False);
  return w;
}

class BackendVisual : public ::testing::TestWithParam<VisualCase> {
 protected:
  // Every pixel of the window matches `expected` within the visual's precision, opaque.
  template <typename Expected>
  ::testing::AssertionResult Shows(ui::X11Platform& platform, ui::NativeWindow& window, Expected expected) {
    ShownPixels shown;
    const auto matches = [&] {
      shown = ReadWindow(x_.display(), window.Handle(), kWidth, kHeight);
      if (shown.words.empty()) return false;
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
          if (!Near(shown.At(x, y), expected(x, y), shown.tolerance) ||
              (shown.raw[static_cast<size_t>(y * kWidth + x)] & shown.unused_bits) != shown.unused_bits)
            return false;
      return true;
    };
    // The puts are done once the server has answered; an exposure's come
    // through the loop.
    Flush(platform);
    if (matches() || RunUntil(platform, window, matches, 5s)) return ::testing::AssertionSuccess();
    if (shown.words.empty()) return ::testing::AssertionFailure() << "the window could not be read";
    auto failure = ::testing::AssertionFailure();
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const uint32_t raw = shown.raw[static_cast<size_t>(y * kWidth + x)];
        if (!Near(shown.At(x, y), expected(x, y), shown.tolerance) || (raw & shown.unused_bits) != shown.unused_bits)
          failure << "\n  " << x << "," << y << ": shows " << Hex(shown.At(x, y)) << " (pixel " << Hex(raw)
                  << "), drawn " << Hex(expected(x, y)) << ", tolerance " << shown.tolerance << ", alpha bits "
                  << Hex(static_cast<uint32_t>(shown.unused_bits));
      }
    return failure;
  }

  Xvfb x_{64, 48, ScreenDepth(64, 48, GetParam().screen_depth)};
};

TEST_P(BackendVisual, ShowsTheFrameAndTheOverlayWithinItsPrecision) {
  const VisualCase& c = GetParam();
  ui::X11Platform platform(HarnessVoice(), x_.display().c_str(), c.presentation);
  Display* host = XOpenDisplay(x_.display().c_str());
  ASSERT_NE(host, nullptr);
  std::unique_ptr<Display, int (*)(Display*)> closer(host, XCloseDisplay);

  ui::CreateParams params;
  params.class_name = "TTest";
  params.style = ui::ws::kPopup;
  params.bounds = ui::Rect::FromBounds(0, 0, kWidth, kHeight);
  if (c.target == Target::kArgbWindow) {
    const Window argb = MakeArgbWindow(host);
    ASSERT_NE(argb, 0u) << "the server offers no 32-bit TrueColor visual";
    params.parent = argb;
    params.style = ui::ws::kChild;
    params.fills_parent = true;
  }
  RecordedEvents events;
  auto window = platform.CreateNativeWindow(params, events);
  window->Show(false);
  const ui::Surface frame = window->Framebuffer(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) frame.Row(y)[x] = Known(x, y);
  const std::array<ui::Rect, 3> pieces = {ui::Rect{0, 0, kWidth, 2}, ui::Rect{0, 2, 4, kHeight},
                                          ui::Rect{4, 2, kWidth, kHeight}};
  window->Present(pieces);
  EXPECT_TRUE(Shows(platform, *window, Known)) << "the frame";

  const ui::Rect place{2, 1, 7, 4};
  const ui::Surface overlay = window->Overlay(place.Width(), place.Height());
  const bool shared = c.presentation == X11Presentation::kSharedMemoryWhenOffered;
  ASSERT_EQ(overlay.pixels != nullptr, shared) << "an overlay exactly where the frame is shared";
  const auto with_overlay = [&](int x, int y) { return shared && place.Contains(x, y) ? Inverse(x, y) : Known(x, y); };
  if (shared) {
    for (int y = 0; y < overlay.height; ++y)
      for (int x = 0; x < overlay.width; ++x) overlay.Row(y)[x] = Inverse(place.left + x, place.top + y);
    window->ShowOverlay(place, true);
    EXPECT_TRUE(Shows(platform, *window, with_overlay)) << "the overlay over the frame";
  }

  // Another client paints the window black and exposes it: all comes back.
  const auto id = static_cast<Window>(window->Handle());
  GC gc = XCreateGC(host, id, 0, nullptr);
  XSetForeground(host, gc, 0);
  XFillRectangle(host, id, gc, 0, 0, kWidth, kHeight);
  XFreeGC(host, gc);
  XClearArea(host, id, 0, 0, 0, 0, True);
  XSync(host, False);
  EXPECT_TRUE(Shows(platform, *window, with_overlay)) << "after an exposure";
}

const VisualCase kVisuals[] = {
    {"Depth16SharedMemory", 16, Target::kOwnWindow, X11Presentation::kSharedMemoryWhenOffered},
    {"Depth16PutImage", 16, Target::kOwnWindow, X11Presentation::kPutImage},
    {"Depth24SharedMemory", 24, Target::kOwnWindow, X11Presentation::kSharedMemoryWhenOffered},
    {"Depth24PutImage", 24, Target::kOwnWindow, X11Presentation::kPutImage},
    {"Depth30SharedMemory", 30, Target::kOwnWindow, X11Presentation::kSharedMemoryWhenOffered},
    {"Depth30PutImage", 30, Target::kOwnWindow, X11Presentation::kPutImage},
    {"Depth32WindowSharedMemory", 24, Target::kArgbWindow, X11Presentation::kSharedMemoryWhenOffered},
    {"Depth32WindowPutImage", 24, Target::kArgbWindow, X11Presentation::kPutImage},
};

INSTANTIATE_TEST_SUITE_P(Visuals, BackendVisual, ::testing::ValuesIn(kVisuals),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(BackendVisual, RefusesAScreenThatIsNotTrueColor) {
  Xvfb x(64, 48, ScreenDepth(64, 48, 8));  // PseudoColor by default
  ui::X11Platform platform(HarnessVoice(), x.display().c_str());
  ui::CreateParams params;
  params.style = ui::ws::kPopup;
  params.bounds = ui::Rect::FromBounds(0, 0, kWidth, kHeight);
  RecordedEvents events;
  try {
    platform.CreateNativeWindow(params, events);
    ADD_FAILURE() << "a window was made on a PseudoColor screen";
  } catch (const ui::Error& e) {
    const std::string said = e.what();
    EXPECT_NE(said.find("PseudoColor"), std::string::npos) << said;
    EXPECT_NE(said.find("not TrueColor"), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace e2e
