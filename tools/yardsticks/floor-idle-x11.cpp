// tavrel-floor-idle-x11: the least a screensaver program can cost on X11: a
// full-screen window whose 100 ms timer draws nothing. SIGTERM or a key ends it.
#include "tools/yardsticks/x11_floor.h"

int main() {
  floors::FloorWindow floor = floors::OpenFullScreen("tavrel-floor-idle-x11");
  XSetWindowBackground(floor.display, floor.window, 0x202020);
  XClearWindow(floor.display, floor.window);
  floors::RunLoop(floor, [] {}, [](int, int, int, int) {});
  XCloseDisplay(floor.display);
  return 0;
}
