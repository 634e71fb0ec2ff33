// The layer of a form's moving widget (Form::SetMovingWidget): that widget
// and what is drawn over it, kept as a picture while none of it changes but
// its place. Moving it then costs a copy of that picture into the framebuffer
// instead of drawing its picture, texts and buttons again; where the window
// keeps an overlay, not even the copy: the overlay holds the picture and the
// window puts it at the widget's place, leaving the framebuffer under it stale
// until a frame that does not show the overlay there needs it. Where the
// overlay lies above the frame, the frame under it holds what lies under the
// layer instead (see WantsUnder).
//
// The compositor owns which widget it is and the paint order; this class owns
// the pixels, where the overlay shows, and the steps of a frame that touch them.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "ui/platform/geometry.h"
#include "ui/platform/platform.h"

namespace ui {

class Control;

// One widget drawn inside the layer, and what its pixels there depend on.
struct LayerPart {
  const Control* control = nullptr;
  Rect place;             // relative to the layer's top-left corner
  uint64_t look = 0;      // the widget's appearance count
  int focus_cue = 0;      // 0: none; else 1 + the parity of the layer's origin,
                          // as the dotted frame follows the screen's pixel grid
  bool operator==(const LayerPart&) const = default;
};

class MovingLayer {
 public:
  // Whether keeping the widget at `whole` as a picture pays in a window of
  // `window`: only wholly inside it (the picture and the overlay are of the
  // whole widget) and small against it, as a large widget (a backdrop) costs
  // less composed where it changed than copied whole on every move.
  static bool Pays(const Rect& whole, const Rect& window);

  // True when the kept pixels were composed from exactly these parts.
  bool Holds(const std::vector<LayerPart>& parts) const { return !pixels_.empty() && parts == parts_; }
  // Keeps the pixels of `whole` in `frame`, just composed from `parts`.
  void Store(const Surface& frame, const Rect& whole, const std::vector<LayerPart>& parts);
  // Shows `part` of the kept layer, now at `whole`: through the window's
  // overlay where it keeps one, else copied into `frame`.
  void Put(NativeWindow& window, const Surface& frame, const Rect& whole, const Rect& part);
  // Where the overlay lies above the frame (NativeWindow::OverlayAboveFrame),
  // the frame under it should hold what lies under the layer, not the layer
  // as the frame last drew it: then the strips a move uncovers are what the
  // screen shows there already (a window that sends only what differs sends
  // nothing for them). True when this frame puts the overlay and the frame
  // under it is not known to hold that; the caller composes it at `whole`
  // and says so with UnderComposed, and the frame presents it, hidden.
  bool WantsUnder(const NativeWindow& window) const {
    return !next_.Empty() && !under_kept_ && window.OverlayAboveFrame();
  }
  void UnderComposed() { under_now_ = under_kept_ = true; }
  // The frame under the layer was painted over with something else.
  void UnderPaintedOver() { under_kept_ = false; }

  // The steps of a frame around the composition of its dirty rectangles.
  // A new framebuffer holds nothing yet, nor does the window's overlay.
  void FramebufferRemade();
  // Under the overlay the framebuffer is stale: what of it this frame does not
  // compose (outside `dirty`) takes the overlay's pixels, as the overlay may
  // move on or end.
  void RestoreStale(const Surface& frame, std::span<const Rect> dirty);
  // Shows the overlay where it goes this frame (or ends it), then presents
  // `dirty` and what RestoreStale wrote, but where the overlay now shows:
  // the window's picture holds the restored pixels too, wherever the overlay
  // no longer covers them (a buffer the screen reads from, taking turns with
  // others, learns them like any other change).
  void Present(NativeWindow& window, std::span<const Rect> dirty);

 private:
  Surface View() { return {pixels_.data(), width_, height_, width_}; }

  std::vector<LayerPart> parts_;
  std::vector<uint32_t> pixels_;
  int width_ = 0;
  int height_ = 0;
  // The window's overlay: where it is on the screen (empty: nowhere), where
  // this frame puts it, its pixels, and whether they are the kept ones.
  Rect shown_;
  Rect next_;
  Surface overlay_;
  bool overlay_current_ = false;
  bool overlay_written_ = false;  // since it was last shown
  std::vector<Rect> restored_;    // this frame's, by RestoreStale
  // The frame under the overlay holds what lies under the layer (composed
  // when the overlay took over, kept while it moves over the same widgets),
  // and whether this frame composed it.
  bool under_kept_ = false;
  bool under_now_ = false;
};

}  // namespace ui
