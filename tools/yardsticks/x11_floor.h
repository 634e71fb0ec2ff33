// What the two X11 yardsticks share: a full-screen window on the default
// screen and the one poll() loop a screensaver program runs, with a 100 ms timer
// and a self-pipe for SIGTERM and SIGINT. Xlib only; 24- or 32-bit TrueColor.
#pragma once
#include <X11/Xlib.h>

#include <functional>

namespace floors {

struct FloorWindow {
  Display* display = nullptr;
  Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  int width = 0, height = 0;
};

// Opens the display and maps a full-screen window; exits with a message on failure.
FloorWindow OpenFullScreen(const char* name);

// Runs until SIGTERM, SIGINT or a key: `tick` every 100 ms (late ticks merged
// into one), `expose` for each exposed rectangle.
void RunLoop(FloorWindow& floor, const std::function<void()>& tick,
             const std::function<void(int x, int y, int w, int h)>& expose);

}  // namespace floors
