// A form's compositor: the widgets in paint order with the boxes its scans
// read, the region changed since the last frame, the moving widget's layer,
// and the steps that compose a frame into the window's framebuffer and put it
// on the screen. The form tells it what changed (a widget added, its box or
// look, the focus cue, the background) and when a frame is wanted; it never
// reads the form.
//
// The widgets' places are logical; the frame is composed in device pixels at
// the window's scale (NativeWindow::Scale): each widget's box mapped edge by
// edge, each change mapped outward. Everything below works on the mapped
// boxes, so at scale 1 it is exactly the drawing in logical pixels.
//
// Paint order: the background colour, then the drawn widgets (pictures and
// labels) in the order added, then the buttons in the order added.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "ui/compositor/dirty_region.h"
#include "ui/compositor/moving_layer.h"
#include "ui/platform/geometry.h"
#include "ui/platform/platform.h"

namespace ui {

class Control;

class Compositor {
 public:
  // A widget joins the paint order, above all added before it of its kind
  // (buttons stack above every drawn widget). Its place is marked by the
  // form, which knows whether there is a window to draw yet.
  void Add(Control& control);
  // Its bounds or visibility may have changed, and with `look` its opacity.
  void BoxChanged(const Control& control, bool look);
  // What shows in `rect` (inside the client area) must be composed again.
  void Invalidate(const Rect& rect) { dirty_.Add(scale_.MapOut(rect)); }
  // The colour under all widgets.
  void SetBackground(uint32_t color) { background_ = color; }
  // The button whose dotted focus frame shows while it is enabled, or none:
  // a button drawn over the moving widget is part of its layer's look.
  void SetFocusCue(const Control* button) { focus_cue_ = button; }
  // The drawn widget kept as a layer while only its place changes (see
  // Form::SetMovingWidget), or none.
  void SetMovingWidget(Control* control);
  Control* MovingWidget() const { return moving_ ? drawn_[*moving_] : nullptr; }

  // Composes what changed since the last frame (everything at a new size or
  // scale) into `window`'s framebuffer of `client` (logical pixels) at the
  // window's scale and presents it.
  void UpdateFrame(NativeWindow& window, Size client);
  // The framebuffer as last composed (empty before the first frame), in
  // device pixels; stale under the window's overlay while one is shown.
  Surface Frame() const { return frame_; }
  PixelScale Scale() const { return scale_; }

 private:
  // What a scan asks of every widget, side by side in paint order: a scan
  // reads these few bytes a widget instead of each widget's object, and
  // through it its picture (a frame scans dozens of widgets several times;
  // from one tick to the next they leave the cache).
  struct WidgetBox {
    Rect bounds;
    bool visible = false;
    bool opaque = false;
  };

  // Maps every box anew at `scale`.
  void Rescale(PixelScale scale);
  // Composes `clip`: the moving widget's part from its layer, the rest from
  // the widgets.
  void Compose(NativeWindow& window, const Surface& surface, const Rect& clip);
  // Composes `clip` from the widgets alone, from the topmost opaque one that
  // covers it all.
  void ComposeStack(const Surface& surface, const Rect& clip);
  // Composes `clip` from the first `end` drawn widgets (all: the stack; up to
  // the moving widget: what the frame holds under its layer's overlay), from
  // the topmost opaque one that covers it all; `painted` is one already
  // painted over all of it.
  void ComposeDrawn(const Surface& surface, const Rect& clip, size_t end, std::optional<size_t> painted);
  // The topmost visible opaque drawn widget that covers all of `clip`, among
  // the first `end`.
  std::optional<size_t> TopmostCovering(const Rect& clip, size_t end = SIZE_MAX) const;
  // Composes `part` of the moving widget and of all above it.
  void ComposeMoving(NativeWindow& window, const Surface& surface, const Rect& part);
  // The moving widget and all drawn over it, into `parts` (its memory kept
  // from tick to tick).
  void FindLayerParts(std::vector<LayerPart>& parts) const;

  std::vector<Control*> drawn_;          // pictures and labels, paint order
  std::vector<Control*> buttons_;        // paint order
  std::vector<WidgetBox> drawn_boxes_;   // drawn_'s
  std::vector<WidgetBox> button_boxes_;  // buttons_'s
  uint32_t background_ = 0;
  const Control* focus_cue_ = nullptr;
  PixelScale scale_;

  Surface frame_;
  DirtyRegion dirty_;
  std::optional<size_t> moving_;  // the moving widget's place in drawn_
  // The widget under a whole dirty rectangle, painted over all of it at once
  // before the rectangle is composed in parts (see UpdateFrame).
  std::optional<size_t> base_painted_;
  MovingLayer moving_layer_;
  std::vector<LayerPart> layer_parts_;  // FindLayerParts' scratch
};

}  // namespace ui
