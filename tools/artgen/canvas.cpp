// Lattice value noise for the generator's textures.
#include "tools/artgen/canvas.h"

namespace artgen {
namespace {

// Unsigned arithmetic wraps, so negative coordinates hash too; 24 bits fit a float exactly, giving
// 0 to 1 inclusive.
float Lattice(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return float(h & 0xFFFFFF) / float(0xFFFFFF);
}

// Flat at 0 and 1, so the slope doesn't jump at cell borders.
float Smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

float ValueNoise(float x, float y, uint32_t seed) {
  // floor, not a plain cast: x = -0.25 lies in cell -1, at 0.75.
  int xi = int(std::floor(x)), yi = int(std::floor(y));
  float tx = Smooth(x - float(xi)), ty = Smooth(y - float(yi));
  float a = Lattice(xi, yi, seed), b = Lattice(xi + 1, yi, seed);
  float c = Lattice(xi, yi + 1, seed), d = Lattice(xi + 1, yi + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float Fbm(float x, float y, int octaves, uint32_t seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * ValueNoise(x, y, seed + uint32_t(i) * 101u);
    norm += amp;
    x = x * 2.03f + 17.1f;
    y = y * 2.03f + 5.7f;
    amp *= 0.5f;
  }
  // Three octaves give a norm of 0.875, which scales the sum back to 0 to 1; octaves must be at
  // least 1.
  return sum / norm;
}

}  // namespace artgen
