// What the tests of the X11 backend itself share: a private Xvfb of a given
// depth, a window's events recorded, the backend's loop run until something
// holds (with a bound), and a window's pixels read back over a connection of
// the test's own, as 0x00RRGGBB whatever the visual.
#pragma once
// gtest before Xlib: Xlib's macros (None, Bool) would break its templates.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
// clang-format on

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "tests/display/xvfb.h"
#include "tests/x11/x11_support.h"
#include "ui/platform/x11/x11_platform.h"

namespace e2e {

// Everything a window tells its form, kept in order as text ("key", "down
// 1 at 3,4", "move 5,6", "close", "destroyed") for the checks to read.
class RecordedEvents : public ui::WindowEvents {
 public:
  void NativeKeyDown(uint16_t key, ui::ShiftState shift) override;
  void NativeMouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;
  void NativeMouseUp(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;
  void NativeMouseMove(ui::ShiftState shift, int x, int y) override;
  bool NativeSysCommand(uint32_t, intptr_t*) override { return false; }
  void NativeCloseRequest() override { seen.push_back("close"); }
  void NativeResized(int, int) override {}
  void NativeTimer(int, int) override {}
  void NativeFocus() override {}
  void NativeDestroyed() override { seen.push_back("destroyed"); }

  bool Saw(const std::string& prefix) const;
  std::string All() const;
  std::vector<std::string> seen;
};

// The voice the backend speaks with here: this test program's name, as the
// program gives its own, and nothing told.
inline ui::ProgramVoice HarnessVoice() { return {"x11_backend_tests", {}}; }

// Runs the backend's loop until `done` holds or `limit` runs out; returns
// whether it holds. `window` keeps the loop awake meanwhile (a short timer
// of its own), so `done` is asked at least every 20 ms.
bool RunUntil(ui::X11Platform& platform, ui::NativeWindow& window, const std::function<bool()>& done,
              std::chrono::milliseconds limit);

// Sends what the platform asked of its server and waits until the server has
// done it: what the test then reads over its own connection is the result.
void Flush(ui::X11Platform& platform);

// A window's pixels as 0x00RRGGBB words, row by row, and the precision of its
// visual: how far (in 8-bit steps) a channel may lie from what was drawn.
struct ShownPixels {
  int width = 0, height = 0;
  std::vector<uint32_t> words;
  std::vector<uint32_t> raw;  // the pixel values as the server keeps them
  int tolerance = 0;
  unsigned long unused_bits = 0;  // the depth's bits no channel holds (alpha)
  uint32_t At(int x, int y) const { return words[static_cast<size_t>(y * width + x)]; }
};
ShownPixels ReadWindow(const std::string& display, unsigned long window, int width, int height);

// Whether two 0x00RRGGBB colours differ by at most `tolerance` in each channel.
bool Near(uint32_t a, uint32_t b, int tolerance);

}  // namespace e2e
