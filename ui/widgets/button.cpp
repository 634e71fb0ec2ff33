#include "ui/widgets/button.h"

#include "ui/compositor/paint.h"
#include "ui/widgets/form.h"

namespace ui {

ButtonBase::ButtonBase(Form& form, std::string name)
    : Control(form, std::move(name)), tab_order_(form.ButtonCount()) {}

void ButtonBase::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  layout_.reset();
  scaled_.Forget();
  Invalidate();
}

void ButtonBase::FontChanged() {
  layout_.reset();
  scaled_.Forget();
}

bool ButtonBase::Focused() const { return Owner().FocusedButton() == this; }

void ButtonBase::SetFocus() { Owner().SetFocusedButton(this); }

void ButtonBase::SetPressed(bool pressed) {
  if (pressed == pressed_) return;
  pressed_ = pressed;
  Invalidate();
}

void ButtonBase::Click() {
  // Enabled is checked where the action starts, not only where it is drawn.
  if (!Visible() || !Enabled() || !OnClick) return;
  OnClick(*this);
}

void ButtonBase::Paint(const Canvas& canvas, const Rect& clip) {
  const PixelScale& scale = canvas.scale;
  const Rect r = scale.Map(BoundsRect());
  const Rect c = clip.Intersect(r);
  if (c.Empty()) return;
  // The bevel's rings, the caption's inset and shift when pressed, and the
  // focus frame's inset, each a logical length at the canvas's scale.
  const int ring = scale.Thickness(1), inset = scale.Thickness(2), focus = scale.Thickness(4);
  const int shift = pressed_ ? ring : 0;
  DrawButtonFace(canvas.surface, c, r, pressed_, ring);
  if (!layout_) layout_ = Owner().Texts().Layout(GetFont().spec, caption_, 0);
  const TextLayout& text = scaled_.At(Owner().Texts(), *layout_, GetFont().spec, scale);
  const int text_top = r.top + (r.Height() - text.Height()) / 2 + shift;
  const Rect box{r.left + shift, text_top, r.right + shift, text_top + text.Height()};
  DrawTextLayout(canvas, c.Intersect(Rect{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset}), text,
                 box, Alignment::kCenter, GetFont().color, Enabled());
  if (Focused() && Enabled() && Owner().FocusCuesShown())
    DrawFocusRect(canvas.surface, c, Rect{r.left + focus, r.top + focus, r.right - focus, r.bottom - focus}, ring);
}

}  // namespace ui
