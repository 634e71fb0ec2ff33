// tavrel-x11-host: a window for `tavrel -window-id`, as a screensaver host's
// preview area or full-screen window would be. It prints the window's id ("0x...")
// once the window is mapped, then obeys one command per line on stdin and
// answers each with a line once the server has done it:
//   resize W H   ->  "resized"
//   destroy      ->  "destroyed" (the window goes; the program stays until stdin ends)
// End of stdin ends the program (and with it the window, if it is still there).
//   tavrel-x11-host --size WxH [--at X,Y]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace {

int Usage() {
  std::fprintf(stderr, "usage: tavrel-x11-host --size WxH [--at X,Y]\n");
  return 2;
}

// Waits for an event of the given type on the window, the others dropped.
void WaitFor(Display* display, Window window, int type) {
  XEvent event;
  do XWindowEvent(display, window, StructureNotifyMask, &event);
  while (event.type != type);
}

}  // namespace

int main(int argc, char** argv) {
  unsigned width = 0, height = 0;
  int x = 0, y = 0;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--size" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%ux%u", &width, &height) != 2) return Usage();
    } else if (arg == "--at" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%d,%d", &x, &y) != 2) return Usage();
    } else {
      return Usage();
    }
  }
  if (width == 0 || height == 0) return Usage();
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "tavrel-x11-host: cannot open the display\n");
    return 1;
  }
  int screen = DefaultScreen(display);
  // A green no scene uses, so a screenshot shows where nothing was drawn.
  Window window = XCreateSimpleWindow(display, RootWindow(display, screen), x, y, width, height, 0, 0, 0x00FF00);
  XStoreName(display, window, "tavrel-x11-host");
  XSizeHints hints{};
  hints.flags = USPosition | USSize;
  hints.x = x, hints.y = y;
  XSetWMNormalHints(display, window, &hints);
  XSelectInput(display, window, StructureNotifyMask);
  XMapWindow(display, window);
  WaitFor(display, window, MapNotify);
  std::printf("0x%lx\n", window);
  std::fflush(stdout);

  bool alive = true;
  char line[256];
  while (std::fgets(line, sizeof line, stdin)) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "resize" && alive) {
      unsigned w = 0, h = 0;
      words >> w >> h;
      if (w == 0 || h == 0) {
        std::printf("error: resize W H\n");
      } else {
        XResizeWindow(display, window, w, h);
        WaitFor(display, window, ConfigureNotify);
        std::printf("resized\n");
      }
    } else if (command == "destroy" && alive) {
      XDestroyWindow(display, window);
      WaitFor(display, window, DestroyNotify);
      alive = false;
      std::printf("destroyed\n");
    } else {
      std::printf("error: unknown command\n");
    }
    std::fflush(stdout);
  }
  XCloseDisplay(display);
  return 0;
}
