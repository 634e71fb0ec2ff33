// How many device pixels a window gives each pixel of its design: the scale
// the desktop sets for an output (Wayland's integer or fractional scale, a
// browser's devicePixelRatio). Widgets keep their places in logical pixels;
// the compositor draws them into a framebuffer of device pixels through this
// mapping, so a scene at scale s is the scene of the logical size with every
// length and glyph s times as large. Kept in 120ths, the unit fractional
// scales come in, so that 1, 1.5 and 2 are exact and so is every mapped edge.
#pragma once
#include <cmath>

#include "ui/platform/geometry.h"

namespace ui {

class PixelScale {
 public:
  static constexpr int kUnit = 120;

  constexpr PixelScale() = default;
  // `per_unit` 120ths of a device pixel per logical pixel; below 1/120, 1.
  explicit constexpr PixelScale(int per_unit) : n_(per_unit > 0 ? per_unit : kUnit) {}
  static PixelScale FromFactor(double factor) {
    return PixelScale(factor > 0 && factor < 1000 ? static_cast<int>(std::lround(factor * kUnit)) : kUnit);
  }

  int PerUnit() const { return n_; }
  double Factor() const { return static_cast<double>(n_) / kUnit; }
  bool IsOne() const { return n_ == kUnit; }
  bool operator==(const PixelScale&) const = default;

  // An edge: v * s rounded, halves up, so that neighbours that share an edge
  // logically share it in device pixels too, and at a whole s every edge
  // lands on exactly s times its logical place.
  // At 1, as on most screens, every place is its own, without a division.
  int Map(int v) const { return IsOne() ? v : FloorDiv(static_cast<long long>(v) * n_ + kUnit / 2, kUnit); }
  Rect Map(const Rect& r) const {
    if (IsOne()) return r;
    return {Map(r.left), Map(r.top), Map(r.right), Map(r.bottom)};
  }
  Size Map(Size s) const { return {Map(s.width), Map(s.height)}; }
  // The device pixels that show any part of `r`: what must be drawn again
  // when `r` changed.
  Rect MapOut(const Rect& r) const {
    if (IsOne()) return r;
    return {FloorDiv(static_cast<long long>(r.left) * n_, kUnit), FloorDiv(static_cast<long long>(r.top) * n_, kUnit),
            CeilDiv(static_cast<long long>(r.right) * n_, kUnit), CeilDiv(static_cast<long long>(r.bottom) * n_, kUnit)};
  }
  // A line `n` logical pixels thick: n * s rounded, never thinner than one.
  int Thickness(int n) const {
    const int t = Map(n);
    return n > 0 && t < 1 ? 1 : t;
  }
  // A font's height (negative: the height of its characters), rounded away
  // from zero.
  int FontHeight(int h) const {
    const long long a = (static_cast<long long>(h < 0 ? -h : h) * n_ + kUnit / 2) / kUnit;
    return static_cast<int>(h < 0 ? -a : a);
  }
  // The logical pixel that device pixel `v` lies in (input, a place).
  int Unmap(int v) const { return FloorDiv(static_cast<long long>(v) * kUnit, n_); }
  // The logical pixels that cover `device` device pixels (a size: no part
  // of a window is left out of its framebuffer).
  int UnmapCover(int device) const { return CeilDiv(static_cast<long long>(device) * kUnit, n_); }
  Rect UnmapCover(const Rect& device) const {
    return Rect::FromBounds(Unmap(device.left), Unmap(device.top), UnmapCover(device.Width()),
                            UnmapCover(device.Height()));
  }

 private:
  static int FloorDiv(long long a, long long b) {
    const long long q = a / b;
    return static_cast<int>(q * b > a ? q - 1 : q);
  }
  static int CeilDiv(long long a, long long b) { return -FloorDiv(-a, b); }

  int n_ = kUnit;
};

}  // namespace ui
