#include "ui/widgets/label.h"

#include "ui/compositor/paint.h"
#include "ui/widgets/form.h"

namespace ui {

Label::Label(Form& form, std::string name) : Control(form, std::move(name)) {
  color_ = form.Color();
}

void Label::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  TextChanged();
}

void Label::SetColor(uint32_t color) {
  if (color == color_) return;
  color_ = color;
  if (!transparent_) Invalidate();
}

void Label::SetAlignment(Alignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  Invalidate();
}

void Label::SetAutoSize(bool auto_size) {
  if (auto_size == auto_size_) return;
  auto_size_ = auto_size;
  AdjustSize();
}

void Label::SetWordWrap(bool word_wrap) {
  if (word_wrap == word_wrap_) return;
  word_wrap_ = word_wrap;
  TextChanged();
}

void Label::SetTransparent(bool transparent) {
  if (transparent == transparent_) return;
  transparent_ = transparent;
  Invalidate();
}

void Label::FontChanged() { TextChanged(); }

void Label::SizeChanged() {
  // A new width re-breaks wrapped text.
  if (word_wrap_ && layout_ && layout_wrap_width_ != Width()) {
    layout_.reset();
    scaled_.Forget();
    if (!adjusting_) AdjustSize();
  }
}

void Label::TextChanged() {
  layout_.reset();
  scaled_.Forget();
  Invalidate();
  AdjustSize();
}

const TextLayout& Label::Layout() {
  const int wrap = word_wrap_ ? std::max(Width(), 1) : 0;
  if (!layout_ || layout_wrap_width_ != wrap) {
    layout_ = Owner().Texts().Layout(GetFont().spec, caption_, wrap);
    layout_wrap_width_ = wrap;
    scaled_.Forget();
  }
  return *layout_;
}

void Label::AdjustSize() {
  if (!auto_size_ || adjusting_) return;
  adjusting_ = true;
  const TextLayout& layout = Layout();
  // A wrapped label keeps its width and grows or shrinks downwards.
  const int w = word_wrap_ ? Width() : layout.width;
  SetBounds(Left(), Top(), w, layout.Height());
  adjusting_ = false;
}

void Label::Paint(const Canvas& canvas, const Rect& clip) {
  const Rect box = canvas.scale.Map(BoundsRect());
  const Rect c = clip.Intersect(box);
  if (c.Empty()) return;
  if (!transparent_) FillRect(canvas.surface, c, color_);
  const TextLayout& layout = Layout();
  DrawTextLayout(canvas, c, scaled_.At(Owner().Texts(), layout, GetFont().spec, canvas.scale), box, alignment_,
                 GetFont().color, Enabled());
}

}  // namespace ui
