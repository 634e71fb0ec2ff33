// The form's compositor: what changed since the last frame is composed into
// the framebuffer from the widgets and put on the screen.
//
// A small opaque widget that moves (the car) is kept as a picture of itself
// and what lies on it (the layer cache), so moving it costs a copy rather
// than drawing its picture, texts and buttons again every tick. Where the
// window keeps an overlay, not even the copy: the overlay holds that picture
// and is put on the screen at the car's place, and the framebuffer under it
// is left stale until a frame that does not show the overlay there needs it.

#include <vector>

#include "ui/compositor/paint.h"
#include "ui/widgets/form.h"

namespace ui {

void Form::Compose(const Surface& surface, const Rect& clip) {
  // Start at the topmost drawn widget that covers the whole clip by itself:
  // everything under it would only be painted over (a full-screen backdrop
  // under every moving car).
  size_t first = 0;
  bool covered = false;
  size_t most = drawn_.size();  // the topmost opaque widget over half the clip or more
  for (size_t i = drawn_.size(); i-- > 0;) {
    const Control* c = drawn_[i];
    if (!c->Visible() || !c->Opaque()) continue;
    const Rect part = c->BoundsRect().Intersect(clip);
    if (part == clip) {
      first = i;
      covered = true;
      break;
    }
    if (most == drawn_.size() && part.Area() * 2 >= clip.Area()) most = i;
  }
  if (most < drawn_.size()) {
    // A moving car's rectangle holds its old and new places: where it stands
    // now it covers all below it (the shaft and the backdrop alike), so that
    // part is composed from it up and only the strips around it from below.
    const Rect inner = drawn_[most]->BoundsRect().Intersect(clip);
    ComposeLayer(surface, most, inner);
    if (inner.top > clip.top) Compose(surface, {clip.left, clip.top, clip.right, inner.top});
    if (inner.bottom < clip.bottom) Compose(surface, {clip.left, inner.bottom, clip.right, clip.bottom});
    if (inner.left > clip.left) Compose(surface, {clip.left, inner.top, inner.left, inner.bottom});
    if (inner.right < clip.right) Compose(surface, {inner.right, inner.top, clip.right, inner.bottom});
    return;
  }
  if (!covered) FillRect(surface, clip, color_);
  for (size_t i = first; i < drawn_.size(); ++i) {
    Control* c = drawn_[i];
    if (c->Visible() && c->BoundsRect().Intersects(clip)) c->Paint(surface, clip);
  }
  for (ButtonBase* b : buttons_)
    if (b->Visible() && b->BoundsRect().Intersects(clip)) b->Paint(surface, clip);
}

void Form::ComposeLayer(const Surface& surface, size_t base, const Rect& part) {
  const Rect whole = drawn_[base]->BoundsRect();
  // A copy pays for a small widget wholly in the window; a large one (a
  // backdrop) is composed where it changed, as it seldom moves.
  if (whole.Intersect(surface.Bounds()) != whole || whole.Area() * 8 > surface.Bounds().Area()) {
    Compose(surface, part);
    return;
  }
  std::vector<LayerPart> parts = LayerParts(base);
  if (!layer_.Holds(parts)) {
    // The whole widget, not only the changed part: the pixels outside `part`
    // are composed from the same widgets, so they come out as they already are.
    Compose(surface, whole);
    layer_.Store(surface, whole, std::move(parts));
    overlay_current_ = false;
    return;
  }
  if (ShowAsOverlay(whole)) return;
  layer_.CopyTo(surface, part, whole.left, whole.top);
}

bool Form::ShowAsOverlay(const Rect& whole) {
  const Surface overlay = native_->Overlay(whole.Width(), whole.Height());
  if (!overlay.pixels) return false;
  if (!overlay_current_ || overlay.pixels != overlay_pixels_.pixels) {
    layer_.CopyTo(overlay, overlay.Bounds(), 0, 0);
    overlay_current_ = true;
  }
  overlay_pixels_ = overlay;
  overlay_next_ = whole;
  return true;
}

std::vector<LayerPart> Form::LayerParts(size_t base) const {
  const Rect whole = drawn_[base]->BoundsRect();
  auto place = [&](const Control& c) {
    const Rect r = c.BoundsRect();
    return Rect{r.left - whole.left, r.top - whole.top, r.right - whole.left, r.bottom - whole.top};
  };
  std::vector<LayerPart> parts;  // the base first: visible, and over itself
  for (size_t i = base; i < drawn_.size(); ++i) {
    const Control* c = drawn_[i];
    if (c->Visible() && c->BoundsRect().Intersects(whole)) parts.push_back({c, place(*c), c->Look(), 0});
  }
  for (const ButtonBase* b : buttons_) {
    if (!b->Visible() || !b->BoundsRect().Intersects(whole)) continue;
    const bool cue = b == focused_ && b->Enabled() && focus_cues_shown_;
    parts.push_back({b, place(*b), b->Look(), cue ? 1 + ((whole.left + whole.top) & 1) : 0});
  }
  return parts;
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
    overlay_ = {};  // nor does the window's overlay
    overlay_current_ = false;
  }
  frame_ = s;
  // Under the overlay the framebuffer is stale. What of it this frame does
  // not compose takes the overlay's pixels, as the overlay may move on or end.
  if (!overlay_.Empty()) {
    std::vector<Rect> stale{overlay_};
    for (const Rect& r : dirty_.Rects()) stale = Without(stale, r);
    for (const Rect& r : stale) CopyPixels(overlay_pixels_, s, r, overlay_.left, overlay_.top);
  }
  for (const Rect& r : dirty_.Rects()) Compose(s, r.Intersect(s.Bounds()));
  if (overlay_next_.Empty()) {
    native_->Present(dirty_.Rects());
  } else {
    native_->Present(Without(dirty_.Rects(), overlay_next_));
  }
  if (!overlay_.Empty() || !overlay_next_.Empty()) native_->ShowOverlay(overlay_next_);
  overlay_ = overlay_next_;
  overlay_next_ = {};
  dirty_.Clear();
}

}  // namespace ui
