#include "ui/compositor/dirty_region.h"

namespace ui {

namespace {

// Merging costs the area the union adds; it pays when that is small against
// what the two rectangles cover anyway (each painted area is recomposed once).
bool WorthMerging(const Rect& a, const Rect& b) {
  const Rect grown{a.left - 1, a.top - 1, a.right + 1, a.bottom + 1};
  if (!grown.Intersects(b)) return false;
  const long long waste = a.Union(b).Area() - a.Area() - b.Area() + a.Intersect(b).Area();
  return waste <= (a.Area() + b.Area()) / 2;
}

}  // namespace

void DirtyRegion::Add(const Rect& rect) {
  if (rect.Empty()) return;
  Rect r = rect;
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < rects_.size(); ++i) {
      const Rect& o = rects_[i];
      if ((o.Intersect(r) == r) ) return;  // already covered
      if (WorthMerging(o, r)) {
        r = o.Union(r);
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
        merged = true;
        break;
      }
    }
  }
  rects_.push_back(r);
  if (rects_.size() > kMaxRects) {
    Rect all;
    for (const Rect& o : rects_) all = all.Union(o);
    rects_.assign(1, all);
  }
}

std::vector<Rect> Without(std::span<const Rect> rects, const Rect& hole) {
  std::vector<Rect> out;
  for (const Rect& r : rects) {
    if (r.Empty()) continue;
    if (!r.Intersects(hole)) {
      out.push_back(r);
      continue;
    }
    // The bands above and below the hole, then the pieces beside it.
    const Rect h = r.Intersect(hole);
    for (const Rect& piece : {Rect{r.left, r.top, r.right, h.top}, Rect{r.left, h.bottom, r.right, r.bottom},
                              Rect{r.left, h.top, h.left, h.bottom}, Rect{h.right, h.top, r.right, h.bottom}})
      if (!piece.Empty()) out.push_back(piece);
  }
  return out;
}

}  // namespace ui
