/*
 * Takes a snapshot of one window's properties over a connection that lives only for the call. A
 * template fetches a property whole as a list of items, and a text helper turns byte items into a
 * string; the reader fills its struct from both. A property the window lacks comes out empty, not
 * as a failure.
 */
#include "tests/x11/window_properties.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <climits>

namespace e2e {

namespace {

// A property's items (bytes for format 8, longs for format 32), whatever its type.
template <typename Item>
std::vector<Item> Items(Display* d, Window w, const char* name) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<Item> items;
  // The length limit counts 32-bit units, so 1 << 24 allows 64 MiB in one call.
  if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1 << 24, False, AnyPropertyType, &type, &format,
                         &count, &after, &data) == Success &&
      data) {
    const auto* first = reinterpret_cast<const Item*>(data);
    items.assign(first, first + count);
  }
  // Xlib allocates a buffer even for a property of zero length.
  if (data) XFree(data);
  return items;
}

// Built from the byte range, not as a C string, so zeros inside stay: a WM_CLASS of two six-letter
// names keeps all 14 bytes.
std::string Text(Display* d, Window w, const char* name) {
  const std::vector<char> bytes = Items<char>(d, w, name);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

std::optional<WindowProperties> ReadProperties(const std::string& display, unsigned long window) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return std::nullopt;
  std::optional<WindowProperties> read;
  XWindowAttributes a{};
  if (XGetWindowAttributes(d, window, &a)) {
    WindowProperties p;
    p.override_redirect = a.override_redirect;
    p.wm_class = Text(d, window, "WM_CLASS");
    p.net_wm_name = Text(d, window, "_NET_WM_NAME");
    p.wm_name = Text(d, window, "WM_NAME");
    p.client_machine = Text(d, window, "WM_CLIENT_MACHINE");
    p.pid = Items<long>(d, window, "_NET_WM_PID");
    // Xlib hands 32-bit items over as longs, sign-extended: the pixels are the low 32 bits.
    for (const long item : Items<long>(d, window, "_NET_WM_ICON")) p.icon.push_back(static_cast<uint32_t>(item));
    for (const long atom : Items<long>(d, window, "WM_PROTOCOLS")) {
      char* name = XGetAtomName(d, static_cast<Atom>(atom));
      if (name) p.protocols.emplace_back(name);
      if (name) XFree(name);
    }
    XSizeHints hints{};
    long supplied = 0;
    // Returns zero when the window has no such property; normal_hints then stays unset instead of
    // holding zeros.
    if (XGetWMNormalHints(d, window, &hints, &supplied))
      p.normal_hints = WindowProperties::SizeHints{hints.flags, hints.min_width, hints.min_height};
    read = p;
  }
  XCloseDisplay(d);
  return read;
}

std::string HostName() {
  char host[HOST_NAME_MAX + 1] = {};
  // The last byte stays zero, so a name cut short is still terminated.
  gethostname(host, sizeof host - 1);
  return host;
}

}  // namespace e2e
