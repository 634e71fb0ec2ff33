// The shaft-and-floors drawing and the car. The scene's layout constants are
// positions in this drawing, so every range here is exact and inclusive:
// storeys of 80 rows (a band of 75, a black line of 5 centred on 80, 160, …).
#include "tools/artgen/artwork.h"
#include "tools/artgen/strokes.h"

namespace artgen {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kBrown{190, 121, 47};
constexpr Rgb kShaftGrey{51, 51, 51};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kSand{245, 223, 153};

// Band tops and bottoms from the top of the drawing; the lowest ("B") band of
// the floors reaches one row further down than the label column's.
constexpr int kBandTop[6] = {3, 83, 163, 243, 323, 403};
constexpr int kBandBottom[6] = {77, 157, 237, 317, 397, 476};
constexpr int kLabelBottom[6] = {77, 157, 237, 317, 397, 475};
constexpr char kLabels[6] = {'5', '4', '3', '2', '1', 'B'};

// Fine sand: a luminance jitter per pixel with scattered darker grains, then
// shifted so the band's average is exactly the sand colour.
void FillSand(Canvas& canvas) {
  Random random(0x5A4D);
  std::vector<std::pair<int, int>> cells;
  double sum_r = 0, sum_g = 0, sum_b = 0;
  for (int band = 0; band < 6; ++band) {
    for (int y = kBandTop[band]; y <= kBandBottom[band]; ++y) {
      for (int x = 123; x <= 397; ++x) {
        float light = std::clamp(random.Bell() * 3.5f, -8.0f, 8.0f);
        float roll = random.Unit();
        if (roll < 0.06f) light -= random.Range(10, 24);
        else if (roll < 0.09f) light += random.Range(4, 8);
        float warm = random.Bell() * 1.5f;
        Rgb p{kSand.r + light + warm, kSand.g + light * 0.95f, kSand.b + light * 0.85f - warm};
        canvas.At(x, y) = p;
        sum_r += p.r;
        sum_g += p.g;
        sum_b += p.b;
        cells.emplace_back(x, y);
      }
    }
  }
  double n = double(cells.size());
  Rgb shift{float(kSand.r - sum_r / n), float(kSand.g - sum_g / n), float(kSand.b - sum_b / n)};
  for (auto [x, y] : cells) {
    Rgb& p = canvas.At(x, y);
    p = Add(p, shift);
    p.r = std::min(p.r, 255.0f);
  }
}

}  // namespace

Canvas DrawShaftAndFloors() {
  Canvas canvas(400, 510, kBlack);
  // Everything not painted below stays black: borders, separators, floor
  // lines, the top rows and the bottom band.
  canvas.Fill(23, 2, 117, 477, kShaftGrey);
  FillSand(canvas);
  for (int band = 0; band < 6; ++band) {
    canvas.Fill(1, kBandTop[band], 17, kLabelBottom[band], kBrown);
    // Centred in the 17-pixel column, its top 20 rows below the segment's.
    float left = 1 + (17 - kGlyphWidth) / 2;
    DrawStrokes(canvas, left, float(kBandTop[band] + 20), LabelGlyph(kLabels[band]), 3.2f, kRed);
  }
  return canvas;
}

Canvas DrawCar() {
  Canvas canvas(95, 70, kBlack);
  canvas.Fill(5, 5, 89, 64, Rgb{160, 255, 65});
  return canvas;
}

}  // namespace artgen
