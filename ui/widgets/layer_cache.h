// A copy of what is composed over one small opaque widget (a moving car with
// the labels and buttons on it), kept while nothing in it changes but its
// place on the form. Moving such a widget then costs a copy of its pixels
// instead of drawing its picture, texts and buttons again every tick.
#pragma once
#include <cstdint>
#include <vector>

#include "ui/platform/geometry.h"
#include "ui/platform/platform.h"

namespace ui {

class Control;

// One widget drawn inside the layer, and what its pixels there depend on.
struct LayerPart {
  const Control* control = nullptr;
  Rect place;             // relative to the layer's top-left corner
  uint64_t look = 0;      // the widget's appearance count
  int focus_cue = 0;      // 0: none; else 1 + the parity of the layer's origin,
                          // as the dotted frame follows the screen's pixel grid
  bool operator==(const LayerPart&) const = default;
};

class LayerCache {
 public:
  // True when the stored pixels were composed from exactly these parts.
  bool Holds(const std::vector<LayerPart>& parts) const { return !pixels_.empty() && parts == parts_; }
  // Keeps the pixels of `whole` (inside `from`) as composed from `parts`.
  void Store(const Surface& from, const Rect& whole, std::vector<LayerPart> parts);
  // Copies `part`, in the coordinates of a layer now at (left, top), onto `to`.
  void CopyTo(const Surface& to, const Rect& part, int left, int top);

 private:
  Surface View() { return {pixels_.data(), width_, height_, width_}; }

  std::vector<LayerPart> parts_;
  std::vector<uint32_t> pixels_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace ui
