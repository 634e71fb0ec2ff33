#include "ui/platform/wayland/wayland_overlay.h"

#include <algorithm>
#include <cstring>

namespace ui {

WaylandOverlay::WaylandOverlay(WaylandPlatform::Impl& w, wl_surface* parent)
    : w_(w), buffers_(w.display, w.shm, w.MemoryName()) {
  surface_ = wl_compositor_create_surface(w_.compositor);
  subsurface_ = wl_subcompositor_get_subsurface(w_.subcompositor, surface_, parent);
  // Synchronized: a new picture and a move show with the window's own commit,
  // together with the pixels the move uncovered.
  wl_subsurface_set_sync(subsurface_);
  wl_region* none = wl_compositor_create_region(w_.compositor);
  wl_surface_set_input_region(surface_, none);
  wl_region_destroy(none);
}

WaylandOverlay::~WaylandOverlay() {
  wl_subsurface_destroy(subsurface_);
  wl_surface_destroy(surface_);
}

Surface WaylandOverlay::Pixels(int width, int height) {
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    sent_ = false;
  }
  return Surface{pixels_.data(), width_, height_, width_};
}

bool WaylandOverlay::Show(const Rect& place, bool repainted) {
  if (place.Empty()) {
    if (place_.Empty()) return false;
    // No buffer: the subsurface is unmapped with the window's next commit.
    wl_surface_attach(surface_, nullptr, 0, 0);
    wl_surface_commit(surface_);
    buffers_.Unmapped();
    sent_ = false;
    place_ = {};
    return true;
  }
  bool changed = false;
  if (!sent_ || repainted) {
    const Surface next = buffers_.Frame(width_, height_);
    std::memcpy(next.pixels, pixels_.data(), pixels_.size() * sizeof(uint32_t));
    const Rect whole{0, 0, width_, height_};
    buffers_.Present(surface_, std::span<const Rect>(&whole, 1));
    sent_ = true;
    changed = true;
  }
  if (place_.Empty() || place.left != place_.left || place.top != place_.top) {
    wl_subsurface_set_position(subsurface_, place.left, place.top);
    changed = true;
  }
  place_ = place;
  return changed;
}

}  // namespace ui
