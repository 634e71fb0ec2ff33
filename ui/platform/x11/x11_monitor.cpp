#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cstdint>

#include "ui/platform/x11/x11_internal.h"

namespace ui {

std::vector<Rect> MonitorRects(Display* display, int screen) {
  const Rect whole{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  if (!XRRQueryExtension(display, &event_base, &error_base) || !XRRQueryVersion(display, &major, &minor) ||
      major < 1 || (major == 1 && minor < 5)) {
    return {whole};  // no monitors to ask about: an old or a nested server
  }
  int count = 0;
  XRRMonitorInfo* monitors = XRRGetMonitors(display, RootWindow(display, screen), True, &count);
  if (!monitors) return {whole};
  // In the server's order, the parts off the screen cut away; then the
  // primary one first: the one flagged, else the one at the screen's origin,
  // else the first.
  std::vector<Rect> rects;
  size_t primary = SIZE_MAX, at_origin = SIZE_MAX;
  for (int i = 0; i < count; ++i) {
    const XRRMonitorInfo& m = monitors[i];
    const Rect r = Rect::FromBounds(m.x, m.y, m.width, m.height).Intersect(whole);
    if (r.Empty()) continue;
    if (m.primary && primary == SIZE_MAX) primary = rects.size();
    if (r.Contains(0, 0) && at_origin == SIZE_MAX) at_origin = rects.size();
    rects.push_back(r);
  }
  XRRFreeMonitors(monitors);
  if (rects.empty()) return {whole};
  const size_t first = primary != SIZE_MAX ? primary : at_origin != SIZE_MAX ? at_origin : 0;
  std::rotate(rects.begin(), rects.begin() + static_cast<std::ptrdiff_t>(first),
              rects.begin() + static_cast<std::ptrdiff_t>(first) + 1);
  return rects;
}

}  // namespace ui
