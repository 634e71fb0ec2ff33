// The artwork generator's picture in the making: float RGB pixels (0..255) so
// layered light, haze and grain add up without banding; writers round at the end.
// Also the one random source of the generator: every picture seeds its own, so
// each output file is reproducible on its own and bit for bit on every machine.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ui/pixel_index.h"

namespace artgen {

struct Rgb {
  float r = 0, g = 0, b = 0;
};

inline Rgb Mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Rgb Scale(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
inline Rgb Add(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }

struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;

  Canvas() = default;
  Canvas(int w, int h, Rgb fill = {}) : width(w), height(h), pixels(ui::PixelCount(w, h), fill) {}

  Rgb& At(int x, int y) { return pixels[ui::PixelIndex(x, y, width)]; }
  const Rgb& At(int x, int y) const { return pixels[ui::PixelIndex(x, y, width)]; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

  // Inclusive pixel ranges, the way the drawing's geometry is written down.
  void Fill(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = std::max(0, y0); y <= std::min(height - 1, y1); ++y)
      for (int x = std::max(0, x0); x <= std::min(width - 1, x1); ++x) At(x, y) = c;
  }
  void Blend(int x, int y, Rgb c, float alpha) {
    if (!Inside(x, y) || alpha <= 0) return;
    Rgb& p = At(x, y);
    p = Mix(p, c, std::min(alpha, 1.0f));
  }
  // Clamped bilinear sample; used to shrink pictures into the preview.
  Rgb Sample(float fx, float fy) const {
    fx = std::clamp(fx, 0.0f, float(width - 1));
    fy = std::clamp(fy, 0.0f, float(height - 1));
    int x0 = int(fx), y0 = int(fy);
    int x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
    float tx = fx - float(x0), ty = fy - float(y0);
    return Mix(Mix(At(x0, y0), At(x1, y0), tx), Mix(At(x0, y1), At(x1, y1), tx), ty);
  }
};

// SplitMix64: tiny, well mixed and identical everywhere, unlike the standard
// library's distributions whose results differ between implementations.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  float Unit() { return float(Next() >> 40) / float(1ull << 24); }  // [0, 1)
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  int Int(int lo, int hi) { return lo + int(Next() % uint64_t(hi - lo + 1)); }  // inclusive
  bool Chance(float p) { return Unit() < p; }
  // Sum of uniforms: a cheap bell curve for grain, mean 0, spread about 1.
  float Bell() { return (Unit() + Unit() + Unit() + Unit() - 2.0f) * 1.732f; }

 private:
  uint64_t state_;
};

// Smooth value noise on an integer lattice, hashed from the coordinates so it
// needs no tables; octaves of it make clouds, haze and weathering.
float ValueNoise(float x, float y, uint32_t seed);
float Fbm(float x, float y, int octaves, uint32_t seed);

}  // namespace artgen
