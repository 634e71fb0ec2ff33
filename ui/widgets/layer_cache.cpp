#include "ui/widgets/layer_cache.h"

#include <algorithm>

#include "ui/expect.h"
#include "ui/pixel_index.h"

namespace ui {

void LayerCache::Store(const Surface& from, const Rect& whole, std::vector<LayerPart> parts) {
  if (!UI_EXPECT(!whole.Empty() && whole.Intersect(from.Bounds()) == whole)) return;
  width_ = whole.Width();
  height_ = whole.Height();
  pixels_.resize(PixelCount(width_, height_));
  for (int y = 0; y < height_; ++y) {
    const uint32_t* row = from.Row(whole.top + y) + whole.left;
    std::copy(row, row + width_, &pixels_[PixelIndex(0, y, width_)]);
  }
  parts_ = std::move(parts);
}

void LayerCache::CopyTo(const Surface& to, const Rect& part, int left, int top) const {
  const Rect r = part.Intersect(to.Bounds()).Intersect(Rect{left, top, left + width_, top + height_});
  for (int y = r.top; y < r.bottom; ++y) {
    const uint32_t* src = &pixels_[PixelIndex(r.left - left, y - top, width_)];
    std::copy(src, src + r.Width(), to.Row(y) + r.left);
  }
}

}  // namespace ui
