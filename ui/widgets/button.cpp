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
  Invalidate();
}

void ButtonBase::FontChanged() { layout_.reset(); }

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

void ButtonBase::Paint(const Surface& surface, const Rect& clip) {
  const Rect r = BoundsRect();
  const Rect c = clip.Intersect(r);
  if (c.Empty()) return;
  DrawButtonFace(surface, c, r, pressed_);
  if (!layout_) layout_ = Owner().Texts().Layout(GetFont().spec, caption_, 0);
  const int text_top = r.top + (r.Height() - layout_->Height()) / 2 + (pressed_ ? 1 : 0);
  const Rect box{r.left + (pressed_ ? 1 : 0), text_top, r.right + (pressed_ ? 1 : 0),
                 text_top + layout_->Height()};
  DrawTextLayout(surface, c.Intersect(Rect{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}),
                 *layout_, box, Alignment::kCenter, GetFont().color, Enabled());
  if (Focused() && Enabled() && Owner().FocusCuesShown()) DrawFocusRect(surface, c, Rect{r.left + 4, r.top + 4, r.right - 4, r.bottom - 4});
}

}  // namespace ui
