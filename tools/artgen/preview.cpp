// A stand-in for the preview picture: the running scene drawn by hand in the
// designed 700 × 550 window, then shrunk to 400 × 300. The headless renderer
// of the real scene is meant to replace this file's work; nothing else
// depends on it.
#include "tools/artgen/artwork.h"
#include "tools/artgen/strokes.h"

namespace artgen {
namespace {

constexpr Rgb kSilver{192, 192, 192};
constexpr Rgb kGreyText{128, 128, 128};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kFuchsia{255, 0, 255};
constexpr Rgb kPurple{128, 0, 128};

// The list is taken by value, so the caller's glyph keeps its size. Only coordinates are scaled:
// the pen width goes to DrawStrokes separately and has to be chosen for the final size.
std::vector<Polyline> ScaleLines(std::vector<Polyline> lines, float k) {
  for (Polyline& line : lines)
    for (Point& p : line) p = {p.x * k, p.y * k};
  return lines;
}

// Rough two-character "満員" lamp text in a 20 × 20 cell each.
std::vector<Polyline> FullGlyph(int which) {
  if (which == 0)
    return {{{2, 3}, {4, 5}}, {{1, 8.5f}, {3, 10}}, {{1.5f, 18}, {4, 12.5f}}, {{6, 4}, {19, 4}},
            {{9.5f, 2}, {9.5f, 7}}, {{15.5f, 2}, {15.5f, 7}}, {{7, 8.5f}, {18.5f, 8.5f}},
            {{7.5f, 19}, {7.5f, 11}, {18, 11}, {18, 19}}, {{12.75f, 8.5f}, {12.75f, 18}},
            {{10, 13.5f}, {10, 17}, {15.5f, 17}, {15.5f, 13.5f}}};
  return {{{5, 1.5f}, {15, 1.5f}, {15, 6}, {5, 6}, {5, 1.5f}}, {{4, 8}, {16, 8}, {16, 16}, {4, 16}, {4, 8}},
          {{4, 10.7f}, {16, 10.7f}}, {{4, 13.3f}, {16, 13.3f}}, {{7, 16.5f}, {3, 19.5f}}, {{13, 16.5f}, {17, 19.5f}}};
}

std::vector<Polyline> PersonGlyph() { return {{{10, 1}, {9, 8}, {2, 19}}, {{9.5f, 8}, {18, 19}}}; }

// Fill's ranges include both ends, hence the - 1 on each far edge. The dark edges are painted
// last, so they own the top right and bottom left corners.
void Bevel(Canvas& c, int x, int y, int w, int h) {
  c.Fill(x, y, x + w - 1, y + h - 1, kSilver);
  c.Fill(x, y, x + w - 1, y, Rgb{255, 255, 255});
  c.Fill(x, y, x, y + h - 1, Rgb{255, 255, 255});
  c.Fill(x, y + h - 1, x + w - 1, y + h - 1, Rgb{64, 64, 64});
  c.Fill(x + w - 1, y, x + w - 1, y + h - 1, Rgb{64, 64, 64});
}

void Arrow(Canvas& c, int x, int y, bool up, bool lit) {
  Bevel(c, x, y, 25, 25);
  std::vector<Polyline> a = up ? std::vector<Polyline>{{{12.5f, 5}, {12.5f, 20}}, {{7, 10.5f}, {12.5f, 5}, {18, 10.5f}}}
                               : std::vector<Polyline>{{{12.5f, 5}, {12.5f, 20}}, {{7, 14.5f}, {12.5f, 20}, {18, 14.5f}}};
  // An unlit arrow first gets a white copy one pixel down and to the right. The grey arrow then
  // covers all but a thin rim, which makes it look engraved. The order matters, as the white would
  // otherwise hide the grey.
  if (!lit) DrawStrokes(c, float(x) + 1, float(y) + 1, a, 2.5f, Rgb{255, 255, 255});
  DrawStrokes(c, float(x), float(y), a, 2.5f, lit ? kRed : kGreyText);
}

void Person(Canvas& c, const Indexed& p, int left, int bottom) {
  // The palette index of the bottom left pixel counts as transparent, so that corner must be
  // background, and the same index inside the figure is left out too.
  uint8_t clear = p.At(0, p.height - 1);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      uint8_t i = p.At(x, y);
      if (i == clear) continue;
      Rgb8 col = p.palette[i];
      // bottom is the row of the sprite's last line, not the one after it: with height 40 and
      // bottom 99, row 0 lands on 60 and row 39 on 99. Pixels beyond the canvas are skipped.
      if (c.Inside(left + x, bottom - p.height + 1 + y))
        c.At(left + x, bottom - p.height + 1 + y) = Rgb{float(col.r), float(col.g), float(col.b)};
    }
}

void FullLamp(Canvas& c, int x, int y, bool lit) {
  c.Fill(x, y, x + 41, y + 19, kSilver);
  for (int k = 0; k < 2; ++k) {
    // Scaled by 0.95, each 20-pixel cell becomes 19 wide; starting at x + 2 and x + 22, both fit
    // the 42-pixel panel.
    auto g = ScaleLines(FullGlyph(k), 0.95f);
    if (!lit) DrawStrokes(c, float(x + 2 + 20 * k) + 1, float(y) + 1, g, 2.2f, Rgb{255, 255, 255});
    DrawStrokes(c, float(x + 2 + 20 * k), float(y), g, 2.2f, lit ? kFuchsia : kGreyText);
  }
}

}  // namespace

Canvas DrawPreview(const Canvas& backdrop, const Canvas& shaft, const Canvas& car, const Indexed& person_a,
                   const Indexed& person_b) {
  Canvas scene(700, 550);
  for (int y = 0; y < 550; ++y)
    for (int x = 0; x < 700; ++x)
      scene.At(x, y) = backdrop.Sample(float(x) * float(backdrop.width - 1) / 699, float(y) * float(backdrop.height - 1) / 549);
  const int left = 150, top = 60;
  // 60 + 490 is exactly the window's height. The shaft must be at least 400 × 490, and any further
  // rows are dropped.
  for (int y = 0; y < 490; ++y)
    for (int x = 0; x < 400; ++x) scene.At(left + x, top + y) = shaft.At(x, y);
  // Floor 0 is the basement: its line is at y = 540, floor 2's at 380 and floor 5's at 140.
  auto floor_y = [&](int i) { return top + 480 - 80 * i; };
  // The car standing at floor 2 with three riders, going up.
  const int car_floor = 2, car_top = floor_y(car_floor) - 70, car_left = left + 23;
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 95; ++x) scene.At(car_left + x, car_top + y) = car.At(x, y);
  const char labels[6] = {'B', '1', '2', '3', '4', '5'};
  for (int i = 0; i < 6; ++i) {
    int lx = car_left + 10 + i * 12, ly = car_top + 5;
    scene.Fill(lx, ly, lx + 10, ly + 15, kGreyText);
    auto g = ScaleLines(LabelGlyph(labels[i]), 0.7f);
    DrawStrokes(scene, float(lx) + 1.3f, float(ly) + 1, g, 2.2f, i == car_floor ? kRed : Rgb{170, 170, 170});
  }
  Arrow(scene, car_left + 5, car_top + 25, true, true);
  Arrow(scene, car_left + 33, car_top + 25, false, false);
  DrawStrokes(scene, float(car_left + 62), float(car_top + 30), ScaleLines(LabelGlyph('3'), 0.8f), 2.6f, kPurple);
  DrawStrokes(scene, float(car_left + 73), float(car_top + 31), ScaleLines(PersonGlyph(), 0.8f), 2.6f, kPurple);
  // Hall calls, full lamps and the queues on three floors.
  for (int i = 0; i < 6; ++i) {
    int fy = floor_y(i);
    // The top floor has no up button and the basement no down button; the other button keeps its
    // usual place.
    if (i < 5) Arrow(scene, left + 128, fy - 70, true, i == 0 || i == 4);
    if (i > 0) Arrow(scene, left + 128, fy - 40, false, i == 3);
    FullLamp(scene, left + 128 + 25 + 2, fy - 70, i == 4);
  }
  // Indexed by floor like the calls above. The floors with a queue are the ones with a lit arrow,
  // so change both together.
  const int queue[6] = {3, 0, 0, 2, 10, 0};
  for (int i = 0; i < 6; ++i)
    for (int s = 0; s < queue[i]; ++s)
      Person(scene, (s + i) % 2 ? person_b : person_a, left + 160 + 22 * s, floor_y(i) - 1);

  // Shrink by area averaging, so thin lines survive as soft lines.
  Canvas out(400, 300);
  const float fx = 700.0f / 400, fy = 550.0f / 300;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) {
      Rgb sum{};
      float weight = 0;
      // Each output pixel covers 1.75 × 1.83 scene pixels, sampled every quarter pixel. For x = 0
      // the seven columns hit scene column 0 four times and column 1 three times, which weights
      // them by overlap.
      for (float sy = float(y) * fy; sy < float(y + 1) * fy - 0.01f; sy += 0.25f)
        for (float sx = float(x) * fx; sx < float(x + 1) * fx - 0.01f; sx += 0.25f) {
          sum = Add(sum, scene.At(std::min(int(sx), 699), std::min(int(sy), 549)));
          weight += 1;
        }
      out.At(x, y) = Scale(sum, 1.0f / weight);
    }
  return out;
}

}  // namespace artgen
