// The label widget: a caption in its font and colour over its background
// colour (or over what lies beneath when transparent), lines broken at "\r"
// and "\n", aligned left, centred or right, optionally word-wrapped and sized
// to its text. Disabled, its text is engraved grey.
#pragma once
#include <optional>
#include <string>

#include "ui/compositor/text_cache.h"
#include "ui/widgets/control.h"

namespace ui {

class Label : public Control {
 public:
  Label(Form& form, std::string name);

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  uint32_t Color() const { return color_; }
  void SetColor(uint32_t color);
  Alignment GetAlignment() const { return alignment_; }
  void SetAlignment(Alignment alignment);
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool auto_size);
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool word_wrap);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);

  void Paint(const Canvas& canvas, const Rect& clip) override;
  bool Opaque() const override { return !transparent_; }

 protected:
  void FontChanged() override;
  void SizeChanged() override;

 private:
  const TextLayout& Layout();
  void TextChanged();
  void AdjustSize();

  std::string caption_;
  uint32_t color_ = clr::kBtnFace;
  Alignment alignment_ = Alignment::kLeft;
  bool auto_size_ = true;
  bool word_wrap_ = false;
  bool transparent_ = false;
  std::optional<TextLayout> layout_;
  int layout_wrap_width_ = 0;
  ScaledText scaled_;  // layout_ as drawn at a scale other than 1
  bool adjusting_ = false;
};

}  // namespace ui
