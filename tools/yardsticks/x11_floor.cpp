#include "tools/yardsticks/x11_floor.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace floors {

namespace {

int g_signal_pipe[2] = {-1, -1};

void OnSignal(int) {
  char byte = 1;
  ssize_t ignored = write(g_signal_pipe[1], &byte, 1);
  (void)ignored;
}

}  // namespace

FloorWindow OpenFullScreen(const char* name) {
  FloorWindow floor;
  floor.display = XOpenDisplay(nullptr);
  if (!floor.display) {
    std::fprintf(stderr, "%s: cannot open the display\n", name);
    std::exit(1);
  }
  int screen = DefaultScreen(floor.display);
  floor.visual = DefaultVisual(floor.display, screen);
  floor.depth = DefaultDepth(floor.display, screen);
  if ((floor.depth != 24 && floor.depth != 32) || floor.visual->red_mask != 0xFF0000 ||
      floor.visual->green_mask != 0x00FF00 || floor.visual->blue_mask != 0x0000FF) {
    std::fprintf(stderr, "%s: needs a 24- or 32-bit TrueColor visual\n", name);
    std::exit(1);
  }
  floor.width = DisplayWidth(floor.display, screen);
  floor.height = DisplayHeight(floor.display, screen);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.event_mask = ExposureMask | KeyPressMask;
  floor.window = XCreateWindow(floor.display, RootWindow(floor.display, screen), 0, 0,
                               static_cast<unsigned>(floor.width), static_cast<unsigned>(floor.height), 0,
                               floor.depth, InputOutput, floor.visual, CWOverrideRedirect | CWEventMask, &attributes);
  XStoreName(floor.display, floor.window, name);
  XMapWindow(floor.display, floor.window);
  XFlush(floor.display);
  return floor;
}

void RunLoop(FloorWindow& floor, const std::function<void()>& tick,
             const std::function<void(int x, int y, int w, int h)>& expose) {
  using Clock = std::chrono::steady_clock;
  if (pipe2(g_signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) std::exit(1);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  const auto period = std::chrono::milliseconds(100);
  auto next = Clock::now() + period;
  pollfd fds[2] = {{ConnectionNumber(floor.display), POLLIN, 0}, {g_signal_pipe[0], POLLIN, 0}};
  while (true) {
    while (XPending(floor.display)) {
      XEvent event;
      XNextEvent(floor.display, &event);
      if (event.type == KeyPress) return;
      if (event.type == Expose)
        expose(event.xexpose.x, event.xexpose.y, event.xexpose.width, event.xexpose.height);
    }
    auto now = Clock::now();
    if (now >= next) {
      tick();
      while (next <= now) next += period;
      continue;
    }
    auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count() + 1;
    if (poll(fds, 2, static_cast<int>(wait)) > 0 && (fds[1].revents & POLLIN)) return;
  }
}

}  // namespace floors
