// tavrel-first-frame: the time from starting a program to its first whole
// frame on the root window, seen from outside: it watches the root window's
// damage (the X DAMAGE extension) and reports when everything the program
// drew since its start covers the whole screen. Then it stops the program
// with SIGTERM.
//   tavrel-first-frame PROGRAM [ARGS...]   (e.g. tavrel -root)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>

extern char** environ;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tavrel-first-frame PROGRAM [ARGS...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  int damage_event = 0, damage_error = 0;
  if (!display || !XDamageQueryExtension(display, &damage_event, &damage_error)) {
    std::fprintf(stderr, "tavrel-first-frame: needs a display with the DAMAGE extension\n");
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  const int width = DisplayWidth(display, DefaultScreen(display));
  const int height = DisplayHeight(display, DefaultScreen(display));
  XDamageCreate(display, root, XDamageReportRawRectangles);
  XSync(display, False);
  // What was drawn before the program starts does not count.
  while (XPending(display)) {
    XEvent event;
    XNextEvent(display, &event);
  }
  Region drawn = XCreateRegion();

  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
    std::fprintf(stderr, "tavrel-first-frame: cannot start %s\n", argv[1]);
    return 1;
  }
  const auto deadline = start + std::chrono::seconds(20);
  bool covered = false;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  while (!covered && Clock::now() < deadline) {
    if (!XPending(display)) {
      poll(&connection, 1, 50);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != damage_event + XDamageNotify) continue;
    const auto& area = reinterpret_cast<const XDamageNotifyEvent&>(event).area;
    XRectangle rect{area.x, area.y, area.width, area.height};
    XUnionRectWithRegion(&rect, drawn, drawn);
    covered = XRectInRegion(drawn, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height)) == RectangleIn;
  }
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  XDestroyRegion(drawn);
  XCloseDisplay(display);
  if (!covered) {
    std::fprintf(stderr, "tavrel-first-frame: no whole frame within 20 s\n");
    return 1;
  }
  std::printf("%.1f\n", ms);
  return 0;
}
