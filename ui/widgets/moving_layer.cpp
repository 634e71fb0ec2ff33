/*
 * Keeps the composed pixels of a moving widget and shows them through a window overlay, or copies
 * them into the frame when the window gives none. Store fills the copy, Put readies the overlay,
 * and Present shows it and turns next_ into shown_. RestoreStale relies on the old shown_, so it
 * must run before Present.
 */
#include "ui/widgets/moving_layer.h"

#include "ui/compositor/dirty_region.h"
#include "ui/compositor/paint.h"
#include "ui/expect.h"
#include "ui/pixel_index.h"

namespace ui {

bool MovingLayer::Pays(const Rect& whole, const Rect& window) {
  // An 800 by 600 window admits at most 60000 pixels, such as 300 by 200.
  return whole.Intersect(window) == whole && whole.Area() * 8 <= window.Area();
}

void MovingLayer::Store(const Surface& frame, const Rect& whole, std::vector<LayerPart> parts) {
  if (!UI_EXPECT(!whole.Empty() && whole.Intersect(frame.Bounds()) == whole)) return;
  width_ = whole.Width();
  height_ = whole.Height();
  pixels_.resize(PixelCount(width_, height_));
  const Surface layer = View();
  CopyPixels(frame, layer, layer.Bounds(), -whole.left, -whole.top);
  parts_ = std::move(parts);
  overlay_current_ = false;
}

void MovingLayer::Put(NativeWindow& window, const Surface& frame, const Rect& whole, const Rect& part) {
  const Surface overlay = window.Overlay(whole.Width(), whole.Height());
  if (!overlay.pixels) {
    // next_ stays empty here, so Present sends the dirty areas uncut.
    CopyPixels(View(), frame, part, whole.left, whole.top);
    return;
  }
  // The window may hand out new pixels (after a size change): those hold nothing yet.
  if (!overlay_current_ || overlay.pixels != overlay_.pixels) {
    CopyPixels(View(), overlay, overlay.Bounds(), 0, 0);
    overlay_current_ = true;
  }
  overlay_ = overlay;
  next_ = whole;
}

void MovingLayer::FramebufferRemade() {
  shown_ = {};
  overlay_current_ = false;
}

void MovingLayer::RestoreStale(const Surface& frame, std::span<const Rect> dirty) {
  if (shown_.Empty()) return;
  std::vector<Rect> stale{shown_};
  // Put left the frame without the widget's pixels; what the dirty areas don't cover must be
  // filled in from the overlay.
  for (const Rect& r : dirty) stale = Without(stale, r);
  for (const Rect& r : stale) CopyPixels(overlay_, frame, r, shown_.left, shown_.top);
}

void MovingLayer::Present(NativeWindow& window, std::span<const Rect> dirty) {
  if (next_.Empty()) {
    window.Present(dirty);
  } else {
    window.Present(Without(dirty, next_));
  }
  if (!shown_.Empty() || !next_.Empty()) window.ShowOverlay(next_);
  shown_ = next_;
  // Without another Put, the next Present passes ShowOverlay an empty place once.
  next_ = {};
}

}  // namespace ui
