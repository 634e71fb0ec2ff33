#include "tests/x11/randr_monitors.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <memory>
#include <string>

namespace e2e {

namespace {

std::string MonitorName(size_t index) { return "TAVREL-" + std::to_string(index); }

using Connection = std::unique_ptr<Display, decltype(&XCloseDisplay)>;
Connection Open(const Xvfb& x) { return Connection(XOpenDisplay(x.display().c_str()), XCloseDisplay); }

// A monitor of this name at `a`, holding `output` unless it is None.
void PutMonitor(Display* d, Atom name, const Area& a, bool primary, RROutput output) {
  XRRMonitorInfo* m = XRRAllocateMonitor(d, output != None ? 1 : 0);
  if (output != None) m->outputs[0] = output;
  m->name = name;
  m->primary = primary;
  m->automatic = False;
  m->x = a.x;
  m->y = a.y;
  m->width = a.width;
  m->height = a.height;
  m->mwidth = a.width / 4;
  m->mheight = a.height / 4;
  XRRSetMonitor(d, DefaultRootWindow(d), m);
  XRRFreeMonitors(m);
}

// Xvfb tells nothing of a monitor set or deleted, nor of a screen size set
// to what it is; a change of its size in millimetres it tells as a change of
// the screen. One there and one back.
void TellTheClients(Display* d) {
  const int screen = DefaultScreen(d);
  for (const int more : {1, 0})
    XRRSetScreenSize(d, RootWindow(d, screen), DisplayWidth(d, screen), DisplayHeight(d, screen),
                     DisplayWidthMM(d, screen) + more, DisplayHeightMM(d, screen));
  XSync(d, False);
}

}  // namespace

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
    PutMonitor(d, XInternAtom(d, MonitorName(i).c_str(), False), monitors[i], i == primary,
               i == 0 ? output : None);
  }
  XSync(d, False);
  XCloseDisplay(d);
  return ok;
}

bool SetMonitor(const Xvfb& x, size_t index, const Area& area) {
  const Connection d = Open(x);
  if (!d || index == 0) return false;
  // The server takes no new place for a monitor it has: it goes first.
  const Atom name = XInternAtom(d.get(), MonitorName(index).c_str(), False);
  int count = 0;
  if (XRRMonitorInfo* all = XRRGetMonitors(d.get(), DefaultRootWindow(d.get()), False, &count)) {
    for (int i = 0; i < count; ++i)
      if (all[i].name == name) XRRDeleteMonitor(d.get(), DefaultRootWindow(d.get()), name);
    XRRFreeMonitors(all);
  }
  PutMonitor(d.get(), name, area, false, None);
  TellTheClients(d.get());
  return true;
}

bool DeleteMonitor(const Xvfb& x, size_t index) {
  const Connection d = Open(x);
  if (!d || index == 0) return false;
  XRRDeleteMonitor(d.get(), DefaultRootWindow(d.get()), XInternAtom(d.get(), MonitorName(index).c_str(), False));
  TellTheClients(d.get());
  return true;
}

std::vector<SaverWindow> SaverWindows(const Xvfb& x) {
  std::vector<SaverWindow> found;
  const Connection d = Open(x);
  if (!d) return found;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d.get(), DefaultRootWindow(d.get()), &root, &parent, &children, &count)) return found;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d.get(), children[i], &a) || !a.override_redirect || a.map_state != IsViewable)
      continue;
    found.push_back({children[i], {a.x, a.y, a.width, a.height}});
  }
  if (children) XFree(children);
  return found;
}

std::string Describe(const std::vector<SaverWindow>& windows) {
  std::string text;
  for (const SaverWindow& w : windows)
    text += "\n  " + std::to_string(w.id) + " at " + std::to_string(w.area.x) + "," + std::to_string(w.area.y) + " " +
            std::to_string(w.area.width) + "x" + std::to_string(w.area.height);
  return text.empty() ? " none" : text;
}

}  // namespace e2e
