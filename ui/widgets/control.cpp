#include "ui/widgets/control.h"

#include <cstdlib>

#include "ui/widgets/form.h"

namespace ui {

int MulDiv(int v, int m, int d) {
  if (d == 0) return -1;
  const long long p = static_cast<long long>(v) * m;
  const long long half = std::llabs(static_cast<long long>(d)) / 2;
  const bool negative = (p < 0) != (d < 0);
  const long long q = (std::llabs(p) + half) / std::llabs(static_cast<long long>(d));
  return static_cast<int>(negative ? -q : q);
}

Control::Control(Form& form, std::string name) : Component(std::move(name)), form_(form) {
  font_ = form.GetFont();
}

void Control::MarkPlace() {
  if (visible_) form_.InvalidateRect(bounds_);
}

void Control::BoxChanged(bool look) { form_.ControlBoxChanged(*this, look); }

void Control::Invalidate() {
  ++look_;
  MarkPlace();
  BoxChanged(true);
}

void Control::SetBounds(int left, int top, int width, int height) {
  const Rect r = Rect::FromBounds(left, top, width, height);
  if (r == bounds_) return;
  // A new size is a new look, and may change whether it covers its place
  // (a picture that is not stretched).
  const bool resized = r.Width() != bounds_.Width() || r.Height() != bounds_.Height();
  if (resized) ++look_;
  MarkPlace();
  bounds_ = r;
  MarkPlace();
  BoxChanged(resized);
  if (resized) SizeChanged();
}

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = true;  // so that Invalidate marks the place in both directions
  Invalidate();
  visible_ = visible;
  BoxChanged(false);
  form_.ControlStateChanged(*this);
}

void Control::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Invalidate();
  form_.ControlStateChanged(*this);
}

void Control::SetFont(const Font& font) {
  if (font == font_) return;
  font_ = font;
  Invalidate();
  FontChanged();
}

void Control::ChangeScale(int m, int d) {
  bounds_ = Rect::FromBounds(MulDiv(bounds_.left, m, d), MulDiv(bounds_.top, m, d),
                             MulDiv(bounds_.Width(), m, d), MulDiv(bounds_.Height(), m, d));
  font_.spec.height = MulDiv(font_.spec.height, m, d);
  ++look_;
  BoxChanged(true);
  FontChanged();
  SizeChanged();
}

}  // namespace ui
