#include "ui/widgets/image.h"

#include "ui/picture/picture_file.h"

namespace ui {

void Image::SetPicture(Picture picture) {
  if (picture == picture_) return;
  // The old picture and its copy go at once: a switch of backdrops never
  // holds two of each.
  prepared_ = PreparedPicture{};
  prepared_from_.reset();
  picture_ = std::move(picture);
  Invalidate();
}

void Image::LoadFromFile(const std::string& file_name) {
  // Decode first: a failure leaves the widget as it was.
  SetPicture(std::make_shared<const Bitmap>(LoadPictureFile(file_name)));
}

void Image::SetStretch(bool stretch) {
  if (stretch == stretch_) return;
  stretch_ = stretch;
  Invalidate();
}

void Image::SetTransparent(bool transparent) {
  if (transparent == transparent_) return;
  transparent_ = transparent;
  Invalidate();
}

const PreparedPicture& Image::Prepared(int w, int h) {
  if (prepared_from_ != picture_ || prepared_transparent_ != transparent_ ||
      prepared_.width != w || prepared_.height != h) {
    prepared_ = picture_->encoded_jpeg ? PreparePicture(DecodedPixels(*picture_), w, h, transparent_)
                                       : PreparePicture(*picture_, w, h, transparent_);
    prepared_from_ = picture_;
    prepared_transparent_ = transparent_;
  }
  return prepared_;
}

bool Image::Opaque() const {
  if (transparent_ || !picture_ || picture_->Empty()) return false;
  // Unstretched, the picture must reach both far edges: 100 pixels wide in a widget of 120, it
  // leaves 20 columns for what lies beneath.
  return stretch_ || (picture_->width >= Width() && picture_->height >= Height());
}

void Image::Paint(const Canvas& canvas, const Rect& clip) {
  if (!picture_ || picture_->Empty() || Width() <= 0 || Height() <= 0) return;
  const Surface& surface = canvas.surface;
  const Rect c = clip.Intersect(canvas.scale.Map(BoundsRect()));
  if (c.Empty()) return;
  // The picture's rectangle, logical, then in device pixels: a picture not
  // stretched is as many logical pixels as it has, s times as large.
  const Rect dest = canvas.scale.Map(Rect::FromBounds(Left(), Top(), stretch_ ? Width() : picture_->width,
                                                      stretch_ ? Height() : picture_->height));
  const int w = dest.Width(), h = dest.Height();
  if (w <= 0 || h <= 0) return;
  if (!transparent_) {
    if (static_cast<int>(columns_.size()) != w || columns_source_width_ != picture_->width) {
      columns_ = ColumnMap(picture_->width, w);
      columns_source_width_ = picture_->width;
    }
    if (prepared_from_) {  // it was transparent before
      prepared_ = PreparedPicture{};
      prepared_from_.reset();
    }
    if (picture_->encoded_jpeg)
      DrawEncodedScaled(surface, c, *picture_, dest, columns_);
    else
      DrawPictureScaled(surface, c, *picture_, dest, columns_);
    return;
  }
  DrawPicture(surface, c, Prepared(w, h), dest.left, dest.top);
}

}  // namespace ui
