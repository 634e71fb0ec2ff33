// Sizes and indexes of pixel arrays: coordinates are int everywhere in the
// widget layer, while the arrays count in size_t. Callers pass values that are
// already known to be non-negative (a checked size, a coordinate inside it).
#pragma once
#include <cstddef>

namespace ui {

constexpr size_t PixelCount(int width, int height) {
  return static_cast<size_t>(width) * static_cast<size_t>(height);
}
// Offset of the first pixel of row y in rows `width` pixels long.
constexpr size_t RowStart(int y, int width) { return PixelCount(y, width); }
constexpr size_t PixelIndex(int x, int y, int width) { return RowStart(y, width) + static_cast<size_t>(x); }

}  // namespace ui
