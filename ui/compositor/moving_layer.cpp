#include "ui/compositor/moving_layer.h"

#include "ui/compositor/dirty_region.h"
#include "ui/compositor/paint.h"
#include "ui/expect.h"
#include "ui/pixel_index.h"

namespace ui {

bool MovingLayer::Pays(const Rect& whole, const Rect& window) {
  return whole.Intersect(window) == whole && whole.Area() * 8 <= window.Area();
}

void MovingLayer::Store(const Surface& frame, const Rect& whole, const std::vector<LayerPart>& parts) {
  if (!UI_EXPECT(!whole.Empty() && whole.Intersect(frame.Bounds()) == whole)) return;
  width_ = whole.Width();
  height_ = whole.Height();
  pixels_.resize(PixelCount(width_, height_));
  const Surface layer = View();
  CopyPixels(frame, layer, layer.Bounds(), -whole.left, -whole.top);
  parts_ = parts;
  overlay_current_ = false;
  under_kept_ = false;  // the frame holds the layer's widgets at `whole`
}

void MovingLayer::Put(NativeWindow& window, const Surface& frame, const Rect& whole, const Rect& part) {
  const Surface overlay = window.Overlay(whole.Width(), whole.Height());
  if (!overlay.pixels) {
    CopyPixels(View(), frame, part, whole.left, whole.top);
    return;
  }
  // The window may hand out new pixels (after a size change): those hold nothing yet.
  if (!overlay_current_ || overlay.pixels != overlay_.pixels) {
    CopyPixels(View(), overlay, overlay.Bounds(), 0, 0);
    overlay_current_ = true;
    overlay_written_ = true;
  }
  overlay_ = overlay;
  next_ = whole;
}

void MovingLayer::FramebufferRemade() {
  shown_ = {};
  overlay_current_ = false;
  under_kept_ = false;
}

void MovingLayer::RestoreStale(const Surface& frame, std::span<const Rect> dirty) {
  restored_.clear();
  if (shown_.Empty()) return;
  restored_.push_back(shown_);
  for (const Rect& r : dirty) restored_ = Without(restored_, r);
  for (const Rect& r : restored_) CopyPixels(overlay_, frame, r, shown_.left, shown_.top);
  if (!restored_.empty()) under_kept_ = false;
}

void MovingLayer::Present(NativeWindow& window, std::span<const Rect> dirty) {
  if (!shown_.Empty() || !next_.Empty()) window.ShowOverlay(next_, overlay_written_);
  overlay_written_ = false;
  // Restored pixels lie outside `dirty` (where the overlay showed and nothing
  // was composed); those the overlay leaves uncovered are new in the picture.
  std::span<const Rect> changed = dirty;
  std::vector<Rect> with_restored;
  if (!restored_.empty()) {
    with_restored.assign(dirty.begin(), dirty.end());
    with_restored.insert(with_restored.end(), restored_.begin(), restored_.end());
    changed = with_restored;
  }
  if (next_.Empty()) {
    window.Present(changed);
    under_kept_ = false;  // the frame shows the layer's widgets where it was
  } else if (under_now_) {
    // What lies under the layer, just composed, goes out with the frame under
    // the overlay that hides it.
    std::vector<Rect> with_under = Without(changed, next_);
    with_under.push_back(next_);
    window.Present(with_under);
  } else {
    window.Present(Without(changed, next_));
  }
  restored_.clear();
  under_now_ = false;
  shown_ = next_;
  next_ = {};
}

}  // namespace ui
