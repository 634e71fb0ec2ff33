#include "tests/x11/backend_harness.h"

#include <X11/Xutil.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "ui/platform/x11/x11_internal.h"

namespace e2e {

void RecordedEvents::NativeKeyDown(uint16_t key, ui::ShiftState) { seen.push_back("key " + std::to_string(key)); }

void RecordedEvents::NativeMouseDown(ui::MouseButton button, ui::ShiftState, int x, int y) {
  seen.push_back("down " + std::to_string(static_cast<int>(button)) + " at " + std::to_string(x) + "," +
                 std::to_string(y));
}

void RecordedEvents::NativeMouseUp(ui::MouseButton button, ui::ShiftState, int x, int y) {
  seen.push_back("up " + std::to_string(static_cast<int>(button)) + " at " + std::to_string(x) + "," +
                 std::to_string(y));
}

void RecordedEvents::NativeMouseMove(ui::ShiftState, int x, int y) {
  seen.push_back("move " + std::to_string(x) + "," + std::to_string(y));
}

bool RecordedEvents::Saw(const std::string& prefix) const {
  for (const std::string& s : seen)
    if (s.rfind(prefix, 0) == 0) return true;
  return false;
}

std::string RecordedEvents::All() const {
  std::string all;
  for (const std::string& s : seen) all += (all.empty() ? "" : "; ") + s;
  return all.empty() ? "(nothing)" : all;
}

bool RunUntil(ui::X11Platform& platform, ui::NativeWindow& window, const std::function<bool()>& done,
              std::chrono::milliseconds limit) {
  // An id no form hands out; the recorder ignores its ticks.
  constexpr int kWakeTimer = 1000;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  bool held = false;
  window.SetTimer(kWakeTimer, 20);
  platform.RunModalLoop([&] {
    held = done();
    return held || std::chrono::steady_clock::now() > deadline;
  });
  window.KillTimer(kWakeTimer);
  return held;
}

void Flush(ui::X11Platform& platform) { XSync(platform.impl().display, False); }

bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift : {16, 8, 0}) {
    const int ca = static_cast<int>(a >> shift & 0xFF), cb = static_cast<int>(b >> shift & 0xFF);
    if (std::abs(ca - cb) > tolerance) return false;
  }
  return true;
}

namespace {

// A channel's value read back at 8 bits, and how far the channel's own width
// lets it lie from the 8-bit level drawn.
struct Channel {
  unsigned long mask = 0;
  int shift = 0;
  unsigned long full = 0;
  explicit Channel(unsigned long m) : mask(m), shift(std::countr_zero(m)), full(m >> shift) {}
  uint32_t Level(unsigned long pixel) const {
    return static_cast<uint32_t>(std::lround(static_cast<double>((pixel & mask) >> shift) * 255.0 /
                                             static_cast<double>(full)));
  }
  int Tolerance() const { return full >= 255 ? 0 : static_cast<int>(std::ceil(255.0 / static_cast<double>(full) / 2)); }
};

}  // namespace

ShownPixels ReadWindow(const std::string& display, unsigned long window, int width, int height) {
  ShownPixels shown;
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return shown;
  XWindowAttributes a{};
  XImage* image = nullptr;
  if (XGetWindowAttributes(d, window, &a))
    image = XGetImage(d, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (image) {
    const Channel r(a.visual->red_mask), g(a.visual->green_mask), b(a.visual->blue_mask);
    const unsigned long depth_bits = a.depth >= 32 ? 0xFFFFFFFFul : (1ul << a.depth) - 1;
    shown.width = width;
    shown.height = height;
    shown.tolerance = std::max({r.Tolerance(), g.Tolerance(), b.Tolerance()});
    shown.unused_bits = depth_bits & ~(r.mask | g.mask | b.mask);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const unsigned long pixel = XGetPixel(image, x, y);
        shown.raw.push_back(static_cast<uint32_t>(pixel));
        shown.words.push_back(r.Level(pixel) << 16 | g.Level(pixel) << 8 | b.Level(pixel));
      }
    XDestroyImage(image);
  }
  XCloseDisplay(d);
  return shown;
}

}  // namespace e2e
