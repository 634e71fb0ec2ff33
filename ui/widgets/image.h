// The picture widget: shows a decoded picture at its top-left corner or
// stretched over its bounds, optionally transparent by the picture's
// transparent colour. A transparent picture's scaled, masked copy is made once
// per (picture, size) and then only copied; an opaque picture is drawn
// straight from the decoded picture, so a full-screen backdrop is held once.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/compositor/paint.h"
#include "ui/picture/bitmap.h"
#include "ui/widgets/control.h"

namespace ui {

using Picture = std::shared_ptr<const Bitmap>;

class Image : public Control {
 public:
  Image(Form& form, std::string name) : Control(form, std::move(name)) {}

  const Picture& GetPicture() const { return picture_; }
  void SetPicture(Picture picture);
  void SetPicture(Bitmap bitmap) { SetPicture(std::make_shared<const Bitmap>(std::move(bitmap))); }
  // Loads a ".jpg" or ".bmp" file; on failure raises ui::Error and keeps the
  // picture it had.
  void LoadFromFile(const std::string& file_name);

  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);

  void Paint(const Canvas& canvas, const Rect& clip) override;
  bool Opaque() const override;
  bool PaintsBestWhole() const override { return picture_ && picture_->encoded_jpeg && !transparent_; }

 private:
  // The transparent picture's masked copy at `width` x `height` device pixels.
  const PreparedPicture& Prepared(int width, int height);

  Picture picture_;
  bool stretch_ = false;
  bool transparent_ = false;
  PreparedPicture prepared_;
  Picture prepared_from_;  // held, so a new picture never reuses its address
  bool prepared_transparent_ = false;
  std::vector<int> columns_;  // opaque pictures: ColumnMap for the drawn width
  int columns_source_width_ = 0;
};

}  // namespace ui
