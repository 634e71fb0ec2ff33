// The overlay of a Wayland window: a small picture the widget layer keeps
// apart from the frame (the moving car), shown as a wl_subsurface over the
// window's surface. A move is a new position for the subsurface, applied with
// the window's next commit, and costs no pixels; only a picture the widget
// layer wrote again goes out again, from buffers of its own (ShmBuffers). It
// takes no input: the pointer over it is over the window, as where the
// overlay is drawn in.
#pragma once
#include <wayland-client.h>

#include <cstdint>
#include <vector>

#include "ui/platform/wayland/shm_buffers.h"
#include "ui/platform/wayland/wayland_internal.h"

namespace ui {

class WaylandOverlay {
 public:
  WaylandOverlay(WaylandPlatform::Impl& w, wl_surface* parent);
  ~WaylandOverlay();
  WaylandOverlay(const WaylandOverlay&) = delete;
  WaylandOverlay& operator=(const WaylandOverlay&) = delete;

  // The picture the widget layer writes, at this size; undefined after a change.
  Surface Pixels(int width, int height);
  // Shows the picture at `place` (buffer pixels of a surface of scale 1), or
  // hides it for an empty place; `repainted`: written since it was last
  // shown, so it goes out again. The window's commit applies it; false when
  // nothing changed, and the window need not commit for it.
  bool Show(const Rect& place, bool repainted);

 private:
  WaylandPlatform::Impl& w_;
  wl_surface* surface_ = nullptr;
  wl_subsurface* subsurface_ = nullptr;
  ShmBuffers buffers_;
  std::vector<uint32_t> pixels_;  // what the widget layer wrote
  int width_ = 0, height_ = 0;
  bool sent_ = false;   // the buffers hold the picture as written last
  Rect place_;          // where it is shown; empty: hidden
};

}  // namespace ui
