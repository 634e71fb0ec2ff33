// The form's compositor: what changed since the last frame is composed into
// the framebuffer from the widgets and put on the screen. The form's moving
// widget and what lies on it come from its layer (moving_layer.h) while that
// holds.

#include <algorithm>
#include <vector>

#include "ui/compositor/paint.h"
#include "ui/expect.h"
#include "ui/widgets/form.h"

namespace ui {

void Form::SetMovingWidget(Control* control) {
  if (!control) {
    moving_.reset();
    return;
  }
  // Buttons stack above every drawn widget, so none can be the bottom of a layer.
  const auto it = std::find(drawn_.begin(), drawn_.end(), control);
  if (!UI_EXPECT(it != drawn_.end())) return;
  moving_ = static_cast<size_t>(it - drawn_.begin());
}

void Form::Compose(const Surface& surface, const Rect& clip) {
  if (moving_) {
    // A moving widget's change holds its old and new places: where it stands
    // now, opaque, it covers all below it, so that part is composed from it up
    // and only the strips around it from below.
    const WidgetBox& m = drawn_boxes_[*moving_];
    const Rect inner = m.bounds.Intersect(clip);
    if (m.visible && m.opaque && !inner.Empty()) {
      ComposeMoving(surface, inner);
      if (inner.top > clip.top) ComposeStack(surface, {clip.left, clip.top, clip.right, inner.top});
      if (inner.bottom < clip.bottom) ComposeStack(surface, {clip.left, inner.bottom, clip.right, clip.bottom});
      if (inner.left > clip.left) ComposeStack(surface, {clip.left, inner.top, inner.left, inner.bottom});
      if (inner.right < clip.right) ComposeStack(surface, {inner.right, inner.top, clip.right, inner.bottom});
      return;
    }
  }
  ComposeStack(surface, clip);
}

std::optional<size_t> Form::TopmostCovering(const Rect& clip) const {
  for (size_t i = drawn_boxes_.size(); i-- > 0;) {
    const WidgetBox& b = drawn_boxes_[i];
    if (b.visible && b.opaque && b.bounds.Intersect(clip) == clip) return i;
  }
  return std::nullopt;
}

void Form::ComposeStack(const Surface& surface, const Rect& clip) {
  // Start at the topmost drawn widget that covers the whole clip by itself:
  // everything under it would only be painted over (a full-screen backdrop).
  const std::optional<size_t> covering = TopmostCovering(clip);
  if (!covering) FillRect(surface, clip, color_);
  size_t first = covering.value_or(0);
  if (covering && base_painted_ == covering) ++first;  // already there
  for (size_t i = first; i < drawn_boxes_.size(); ++i)
    if (drawn_boxes_[i].visible && drawn_boxes_[i].bounds.Intersects(clip)) drawn_[i]->Paint(surface, clip);
  for (size_t i = 0; i < button_boxes_.size(); ++i)
    if (button_boxes_[i].visible && button_boxes_[i].bounds.Intersects(clip)) buttons_[i]->Paint(surface, clip);
}

void Form::ComposeMoving(const Surface& surface, const Rect& part) {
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
  moving_layer_.Put(*native_, surface, whole, part);
}

void Form::FindLayerParts(std::vector<LayerPart>& parts) const {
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
    const ButtonBase* b = buttons_[i];
    const bool cue = b == focused_ && b->Enabled() && focus_cues_shown_;
    parts.push_back({b, place(box.bounds), b->Look(), cue ? 1 + ((whole.left + whole.top) & 1) : 0});
  }
}

void Form::UpdateFrame() {
  if (!native_ || !visible_ || native_->Handle() == 0) return;
  if (client_.width <= 0 || client_.height <= 0) return;
  if (dirty_.Empty() && frame_.width == client_.width && frame_.height == client_.height) return;
  const Surface s = native_->Framebuffer(client_.width, client_.height);
  // At the same size the framebuffer holds the last frame, also where the
  // window hands out other memory each time (Wayland's buffers, each brought
  // up to date before it is handed out): only a new size starts empty.
  if (s.width != frame_.width || s.height != frame_.height) {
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
      drawn_[*base]->Paint(s, clip);
      base_painted_ = base;
    }
    Compose(s, clip);
  }
  base_painted_.reset();
  moving_layer_.Present(*native_, dirty_.Rects());
  dirty_.Clear();
}

}  // namespace ui
