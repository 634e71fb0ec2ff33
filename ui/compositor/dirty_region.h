// The rectangles of a form that changed since its last frame. Overlapping or
// touching rectangles are merged, so a widget moved by a few pixels costs one
// rectangle (its old and new places together) and a list never grows past a
// handful; past kMaxRects everything collapses into the bounding rectangle.
#pragma once
#include <span>
#include <vector>

#include "ui/platform/geometry.h"

namespace ui {

class DirtyRegion {
 public:
  static constexpr size_t kMaxRects = 24;

  void Add(const Rect& rect);
  void Clear() { rects_.clear(); }
  bool Empty() const { return rects_.empty(); }
  const std::vector<Rect>& Rects() const { return rects_; }

 private:
  std::vector<Rect> rects_;
};

// What of `rects` lies outside `hole`, as rectangles.
std::vector<Rect> Without(std::span<const Rect> rects, const Rect& hole);

}  // namespace ui
