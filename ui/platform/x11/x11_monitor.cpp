// The screen's monitors as RandR 1.5 tells them, rated into regions of glass
// (monitor_regions.h), and the watch that scans them again on every RandR
// change and tells the program only when the regions changed.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cstdint>

#include "ui/platform/monitor_regions.h"
#include "ui/platform/x11/x11_internal.h"

namespace ui {

namespace {

bool HasMonitors(Display* display, int* event_base) {
  int error_base = 0, major = 0, minor = 0;
  return XRRQueryExtension(display, event_base, &error_base) && XRRQueryVersion(display, &major, &minor) &&
         (major > 1 || (major == 1 && minor >= 5));
}

}  // namespace

std::vector<Rect> MonitorRects(Display* display, int screen) {
  const Rect whole{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
  int event_base = 0;
  if (!HasMonitors(display, &event_base)) return {whole};  // no monitors to ask about: an old or a nested server
  int count = 0;
  XRRMonitorInfo* monitors = XRRGetMonitors(display, RootWindow(display, screen), True, &count);
  if (!monitors) return {whole};
  std::vector<Rect> all;
  size_t flagged = SIZE_MAX;
  for (int i = 0; i < count; ++i) {
    const XRRMonitorInfo& m = monitors[i];
    if (m.primary && flagged == SIZE_MAX) flagged = all.size();
    all.push_back(Rect::FromBounds(m.x, m.y, m.width, m.height));
  }
  XRRFreeMonitors(monitors);
  // One region of glass each, in the server's order, the parts off the
  // screen cut away; a mirror or a monitor inside another is shown by the
  // region that holds it.
  const std::vector<MonitorRating> ratings = RateMonitors(all, whole);
  std::vector<Rect> rects;
  std::vector<size_t> region_index(all.size(), SIZE_MAX);  // into rects
  for (size_t i = 0; i < all.size(); ++i) {
    if (!HasRegionOfItsOwn(ratings[i])) continue;
    region_index[i] = rects.size();
    rects.push_back(all[i].Intersect(whole));
  }
  if (rects.empty()) return {whole};
  // Then the primary one first: the region showing the one flagged, else the
  // one at the screen's origin, else the first.
  size_t first = 0;
  const size_t flagged_region = flagged == SIZE_MAX ? SIZE_MAX : RegionShowing(all, whole, ratings, flagged);
  if (flagged_region != SIZE_MAX) {
    first = region_index[flagged_region];
  } else {
    const auto at_origin = std::find_if(rects.begin(), rects.end(), [](const Rect& r) { return r.Contains(0, 0); });
    if (at_origin != rects.end()) first = static_cast<size_t>(at_origin - rects.begin());
  }
  std::rotate(rects.begin(), rects.begin() + static_cast<std::ptrdiff_t>(first),
              rects.begin() + static_cast<std::ptrdiff_t>(first) + 1);
  return rects;
}

void X11Platform::Impl::WatchMonitors(std::function<void()> changed) {
  monitors_changed = std::move(changed);
  if (!monitors_changed || randr_event_base >= 0) return;
  int event_base = 0;
  if (!HasMonitors(display, &event_base)) return;  // they never change
  randr_event_base = event_base;
  // A monitor defined, deleted or moved, an output plugged in or out, a CRTC
  // set to another mode: each comes as one of these.
  XRRSelectInput(display, RootWindow(display, screen),
                 RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
  XFlush(display);
}

bool X11Platform::Impl::MonitorEvent(XEvent& event) {
  if (randr_event_base < 0 || (event.type != randr_event_base + RRScreenChangeNotify &&
                               event.type != randr_event_base + RRNotify))
    return false;
  XRRUpdateConfiguration(&event);  // the screen's size as Xlib tells it
  // Several events come for one change; the layout is compared, and only
  // regions that changed reach the program.
  std::vector<Rect> now = MonitorRects(display, screen);
  if (now == monitors) return true;
  monitors = std::move(now);
  primary = monitors.front();
  if (monitors_changed) monitors_changed();
  return true;
}

}  // namespace ui
