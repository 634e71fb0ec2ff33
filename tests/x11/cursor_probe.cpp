/*
 * Opens a connection of its own for one reading and closes it again; when the server returns no
 * image, the answer is false.
 */
#include "tests/x11/cursor_probe.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <stdexcept>

namespace e2e {

bool CursorIsVisible(const std::string& display_name) {
  Display* display = XOpenDisplay(display_name.c_str());
  if (!display) throw std::runtime_error("cannot open " + display_name);
  bool visible = false;
  if (XFixesCursorImage* image = XFixesGetCursorImage(display)) {
    const size_t pixels = static_cast<size_t>(image->width) * static_cast<size_t>(image->height);
    // The top byte is alpha: 0x01000000 >> 24 is 1, so that counts.
    for (size_t i = 0; i < pixels; ++i) visible = visible || (image->pixels[i] >> 24) != 0;
    XFree(image);
  }
  XCloseDisplay(display);
  return visible;
}

}  // namespace e2e
