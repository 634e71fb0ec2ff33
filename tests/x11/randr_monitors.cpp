/*
 * Sets up a multi-monitor screen on a test's X server over a short connection of its own. It asks
 * for RandR 1.5 and finds the server's output, then defines one monitor per rectangle and waits
 * for the server before it disconnects. Without RandR 1.5 it changes nothing and returns false.
 */
#include "tests/x11/randr_monitors.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <string>

namespace e2e {

bool SetMonitors(const Xvfb& x, const std::vector<Area>& monitors, size_t primary) {
  Display* d = XOpenDisplay(x.display().c_str());
  if (!d) return false;
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  const bool ok = XRRQueryExtension(d, &event_base, &error_base) && XRRQueryVersion(d, &major, &minor) &&
                  (major > 1 || (major == 1 && minor >= 5));
  // Xvfb's one output makes a monitor of the whole screen by itself, unless a
  // monitor of ours claims it: the first one does.
  RROutput output = None;
  if (XRRScreenResources* resources = ok ? XRRGetScreenResources(d, DefaultRootWindow(d)) : nullptr) {
    if (resources->noutput > 0) output = resources->outputs[0];
    XRRFreeScreenResources(resources);
  }
  for (size_t i = 0; ok && i < monitors.size(); ++i) {
    const Area& a = monitors[i];
    const bool claims = i == 0 && output != None;
    XRRMonitorInfo* m = XRRAllocateMonitor(d, claims ? 1 : 0);
    if (claims) m->outputs[0] = output;
    const std::string name = "TAVREL-" + std::to_string(i);
    m->name = XInternAtom(d, name.c_str(), False);
    // An index past the end leaves none of these primary.
    m->primary = i == primary;
    m->automatic = False;
    m->x = a.x;
    m->y = a.y;
    m->width = a.width;
    m->height = a.height;
    // The size in millimetres, at four pixels each: 1024 pixels give 256 mm, about 102 DPI.
    m->mwidth = a.width / 4;
    m->mheight = a.height / 4;
    XRRSetMonitor(d, DefaultRootWindow(d), m);
    XRRFreeMonitors(m);
  }
  XSync(d, False);
  XCloseDisplay(d);
  return ok;
}

}  // namespace e2e
