/*
 * Keeps a copy of one rectangle of a surface, with the parts it was composed from, and copies it
 * back at another place.
 */
#include "ui/widgets/layer_cache.h"

#include "ui/compositor/paint.h"
#include "ui/expect.h"
#include "ui/pixel_index.h"

namespace ui {

void LayerCache::Store(const Surface& from, const Rect& whole, std::vector<LayerPart> parts) {
  if (!UI_EXPECT(!whole.Empty() && whole.Intersect(from.Bounds()) == whole)) return;
  width_ = whole.Width();
  height_ = whole.Height();
  pixels_.resize(PixelCount(width_, height_));
  const Surface layer = View();
  // With whole at (40, 30), layer pixel (0, 0) is read from (40, 30).
  CopyPixels(from, layer, layer.Bounds(), -whole.left, -whole.top);
  parts_ = std::move(parts);
}

void LayerCache::CopyTo(const Surface& to, const Rect& part, int left, int top) {
  CopyPixels(View(), to, part, left, top);
}

}  // namespace ui
