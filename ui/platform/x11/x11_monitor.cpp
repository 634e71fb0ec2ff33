#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include "ui/platform/x11/x11_internal.h"

namespace ui {

Rect PrimaryMonitor(Display* display, int screen) {
  const Rect whole{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  if (!XRRQueryExtension(display, &event_base, &error_base) || !XRRQueryVersion(display, &major, &minor) ||
      major < 1 || (major == 1 && minor < 5)) {
    return whole;  // no monitors to ask about: an old or a nested server
  }
  int count = 0;
  XRRMonitorInfo* monitors = XRRGetMonitors(display, RootWindow(display, screen), True, &count);
  if (!monitors) return whole;
  // The primary one; without one, the monitor at the screen's origin, else the first.
  Rect found, at_origin, first;
  for (int i = 0; i < count; ++i) {
    const XRRMonitorInfo& m = monitors[i];
    const Rect r = Rect::FromBounds(m.x, m.y, m.width, m.height).Intersect(whole);
    if (r.Empty()) continue;
    if (m.primary && found.Empty()) found = r;
    if (r.Contains(0, 0) && at_origin.Empty()) at_origin = r;
    if (first.Empty()) first = r;
  }
  XRRFreeMonitors(monitors);
  if (!found.Empty()) return found;
  if (!at_origin.Empty()) return at_origin;
  return first.Empty() ? whole : first;
}

}  // namespace ui
