// What changed since the last frame is composed into the framebuffer from the
// widgets and put on the screen. The moving widget and what lies on it come
// from its layer (moving_layer.h) while that holds.
#include "ui/compositor/compositor.h"

#include <algorithm>
#include <vector>

#include "ui/compositor/paint.h"
#include "ui/expect.h"
#include "ui/widgets/control.h"

namespace ui {

void Compositor::Add(Control& control) {
  control.button_ = control.IsButton();
  if (control.button_) {
    control.slot_ = buttons_.size();
    buttons_.push_back(&control);
    button_boxes_.emplace_back();
  } else {
    control.slot_ = drawn_.size();
    drawn_.push_back(&control);
    drawn_boxes_.emplace_back();
  }
  BoxChanged(control, true);
}

void Compositor::BoxChanged(const Control& control, bool look) {
  // Before the form adds it (its constructor's settings) a control has no box yet.
  if (control.slot_ == SIZE_MAX) return;
  std::vector<WidgetBox>& boxes = control.button_ ? button_boxes_ : drawn_boxes_;
  if (!UI_EXPECT(control.slot_ < boxes.size())) return;
  WidgetBox& box = boxes[control.slot_];
  box.bounds = scale_.Map(control.BoundsRect());
  box.visible = control.Visible();
  if (look) box.opaque = control.Opaque();
}

void Compositor::Rescale(PixelScale scale) {
  scale_ = scale;
  for (size_t i = 0; i < drawn_.size(); ++i) drawn_boxes_[i].bounds = scale_.Map(drawn_[i]->BoundsRect());
  for (size_t i = 0; i < buttons_.size(); ++i) button_boxes_[i].bounds = scale_.Map(buttons_[i]->BoundsRect());
}

void Compositor::SetMovingWidget(Control* control) {
  if (!control) {
    moving_.reset();
    return;
  }
  // Buttons stack above every drawn widget, so none can be the bottom of a layer.
  const auto it = std::find(drawn_.begin(), drawn_.end(), control);
  if (!UI_EXPECT(it != drawn_.end())) return;
  moving_ = static_cast<size_t>(it - drawn_.begin());
}

void Compositor::Compose(NativeWindow& window, const Surface& surface, const Rect& clip) {
  if (moving_) {
    // A moving widget's change holds its old and new places: where it stands
    // now, opaque, it covers all below it, so that part is composed from it up
    // and only the strips around it from below.
    const WidgetBox& m = drawn_boxes_[*moving_];
    const Rect inner = m.bounds.Intersect(clip);
    if (m.visible && m.opaque && !inner.Empty()) {
      ComposeMoving(window, surface, inner);
      if (inner.top > clip.top) ComposeStack(surface, {clip.left, clip.top, clip.right, inner.top});
      if (inner.bottom < clip.bottom) ComposeStack(surface, {clip.left, inner.bottom, clip.right, clip.bottom});
      if (inner.left > clip.left) ComposeStack(surface, {clip.left, inner.top, inner.left, inner.bottom});
      if (inner.right < clip.right) ComposeStack(surface, {inner.right, inner.top, clip.right, inner.bottom});
      return;
    }
  }
  ComposeStack(surface, clip);
}

std::optional<size_t> Compositor::TopmostCovering(const Rect& clip, size_t end) const {
  for (size_t i = std::min(end, drawn_boxes_.size()); i-- > 0;) {
    const WidgetBox& b = drawn_boxes_[i];
    if (b.visible && b.opaque && b.bounds.Intersect(clip) == clip) return i;
  }
  return std::nullopt;
}

void Compositor::ComposeDrawn(const Surface& surface, const Rect& clip, size_t end,
                              std::optional<size_t> painted) {
  // Start at the topmost drawn widget that covers the whole clip by itself:
  // everything under it would only be painted over (a full-screen backdrop).
  const std::optional<size_t> covering = TopmostCovering(clip, end);
  if (!covering) FillRect(surface, clip, background_);
  size_t first = covering.value_or(0);
  if (covering && painted == covering) ++first;  // already there
  for (size_t i = first; i < end; ++i)
    if (drawn_boxes_[i].visible && drawn_boxes_[i].bounds.Intersects(clip)) drawn_[i]->Paint({surface, scale_}, clip);
}

void Compositor::ComposeStack(const Surface& surface, const Rect& clip) {
  ComposeDrawn(surface, clip, drawn_boxes_.size(), base_painted_);
  for (size_t i = 0; i < button_boxes_.size(); ++i)
    if (button_boxes_[i].visible && button_boxes_[i].bounds.Intersects(clip)) buttons_[i]->Paint({surface, scale_}, clip);
}

void Compositor::ComposeMoving(NativeWindow& window, const Surface& surface, const Rect& part) {
  const Rect whole = drawn_boxes_[*moving_].bounds;
  if (!MovingLayer::Pays(whole, surface.Bounds())) {
    ComposeStack(surface, part);
    return;
  }
  FindLayerParts(layer_parts_);
  if (!moving_layer_.Holds(layer_parts_)) {
    // Kept again only when the whole widget is composed anyway, as after every
    // move: a change on the widget while it stands (a lamp on it going out)
    // then costs only its own rectangle.
    ComposeStack(surface, part);
    if (part == whole) moving_layer_.Store(surface, whole, layer_parts_);
    return;
  }
  moving_layer_.Put(window, surface, whole, part);
  if (moving_layer_.WantsUnder(window)) {
    // Buttons stack above every drawn widget: any over the car is in its layer.
    // The widget painted over the dirty rectangle may not cover all of `whole`.
    ComposeDrawn(surface, whole, *moving_, std::nullopt);
    moving_layer_.UnderComposed();
  }
}

void Compositor::FindLayerParts(std::vector<LayerPart>& parts) const {
  const Rect whole = drawn_boxes_[*moving_].bounds;
  auto place = [&](const Rect& r) {
    return Rect{r.left - whole.left, r.top - whole.top, r.right - whole.left, r.bottom - whole.top};
  };
  parts.clear();  // the moving widget first: visible, and over itself
  for (size_t i = *moving_; i < drawn_boxes_.size(); ++i) {
    const WidgetBox& box = drawn_boxes_[i];
    if (box.visible && box.bounds.Intersects(whole))
      parts.push_back({drawn_[i], place(box.bounds), drawn_[i]->Look(), 0});
  }
  for (size_t i = 0; i < button_boxes_.size(); ++i) {
    const WidgetBox& box = button_boxes_[i];
    if (!box.visible || !box.bounds.Intersects(whole)) continue;
    const Control* b = buttons_[i];
    const bool cue = b == focus_cue_ && b->Enabled();
    parts.push_back({b, place(box.bounds), b->Look(), cue ? 1 + ((whole.left + whole.top) & 1) : 0});
  }
}

void Compositor::UpdateFrame(NativeWindow& window, Size client) {
  if (client.width <= 0 || client.height <= 0) return;
  // At a new scale every box lands elsewhere: the frame is composed whole.
  const PixelScale scale = window.Scale();
  const bool rescaled = scale != scale_;
  if (rescaled) Rescale(scale);
  const Size device = scale_.Map(client);
  if (device.width <= 0 || device.height <= 0) return;
  if (dirty_.Empty() && !rescaled && frame_.width == device.width && frame_.height == device.height) return;
  const Surface s = window.Framebuffer(device.width, device.height);
  // At the same size the framebuffer holds the last frame, also where the
  // window hands out other memory each time (Wayland's buffers, each brought
  // up to date before it is handed out): only a new size starts empty.
  if (s.width != frame_.width || s.height != frame_.height || rescaled) {
    dirty_.Clear();  // a new framebuffer holds nothing yet
    dirty_.Add(s.Bounds());
    moving_layer_.FramebufferRemade();
  }
  frame_ = s;
  moving_layer_.RestoreStale(s, dirty_.Rects());
  for (const Rect& r : dirty_.Rects()) {
    const Rect clip = r.Intersect(s.Bounds());
    // Around a moving widget the rectangle is composed in parts; a widget
    // under all of it that paints best whole (a backdrop decoded as it is
    // drawn) is painted over it once first, not once for each part.
    base_painted_.reset();
    if (const auto base = TopmostCovering(clip);
        base && drawn_[*base]->PaintsBestWhole() && (!moving_ || *base < *moving_)) {
      drawn_[*base]->Paint({s, scale_}, clip);
      base_painted_ = base;
      if (moving_ && clip.Intersects(drawn_boxes_[*moving_].bounds)) moving_layer_.UnderPaintedOver();
    }
    Compose(window, s, clip);
  }
  base_painted_.reset();
  moving_layer_.Present(window, dirty_.Rects());
  dirty_.Clear();
}

}  // namespace ui
