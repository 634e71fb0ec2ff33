// Stroke rasteriser and the label glyphs' outlines (centre lines of the pen).
#include "tools/artgen/strokes.h"

#include <numbers>

namespace artgen {
namespace {

// Projects p onto the segment and clamps to its ends, so strokes get round caps and joints. From
// (0, 0) to (10, 0), the point (13, 4) gives t = 1.3, clamped to 1, and distance 5. Equal ends
// skip the division and measure to the point itself.
float SegmentDistance(Point p, Point a, Point b) {
  float dx = b.x - a.x, dy = b.y - a.y;
  float len2 = dx * dx + dy * dy;
  float t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
  float ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
  return std::sqrt(ex * ex + ey * ey);
}

// Angles in degrees with y growing downward: 270 is the top of the circle.
Polyline Arc(float cx, float cy, float r, float from_deg, float to_deg) {
  // Angles may go below 0 or past 360: the sweep runs straight from one to the other, so 180 to
  // 390 passes over the top and stops at 30 degrees.
  Polyline line;
  int steps = 24;
  for (int i = 0; i <= steps; ++i) {
    float a = (from_deg + (to_deg - from_deg) * float(i) / float(steps)) * std::numbers::pi_v<float> / 180;
    line.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return line;
}

}  // namespace

void DrawStrokes(Canvas& canvas, float origin_x, float origin_y, const std::vector<Polyline>& lines,
                 float pen_width, Rgb colour) {
  // With no points these limits stay inverted and the pixel loops never run, so an empty glyph
  // draws nothing.
  float min_x = 1e9f, min_y = 1e9f, max_x = -1e9f, max_y = -1e9f;
  for (const Polyline& line : lines)
    for (Point p : line) {
      min_x = std::min(min_x, p.x);
      min_y = std::min(min_y, p.y);
      max_x = std::max(max_x, p.x);
      max_y = std::max(max_y, p.y);
    }
  float half = pen_width / 2;
  int x0 = int(std::floor(origin_x + min_x - half)), x1 = int(std::ceil(origin_x + max_x + half));
  int y0 = int(std::floor(origin_y + min_y - half)), y1 = int(std::ceil(origin_y + max_y + half));
  for (int py = y0; py <= y1; ++py) {
    for (int px = x0; px <= x1; ++px) {
      // Coverage is the share of 16 samples under any stroke. A sample counts once however many
      // strokes cross it, so joints within one call don't blend twice; 4 hits give an opacity of
      // 0.25.
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          Point p{float(px) + (float(sx) + 0.5f) / 4 - origin_x, float(py) + (float(sy) + 0.5f) / 4 - origin_y};
          bool inside = false;
          for (const Polyline& line : lines) {
            for (size_t i = 0; i + 1 < line.size() && !inside; ++i)
              inside = SegmentDistance(p, line[i], line[i + 1]) <= half;
            // A single point has no segment for the loop above, so it is drawn as a round dot.
            if (line.size() == 1) inside = inside || SegmentDistance(p, line[0], line[0]) <= half;
            if (inside) break;
          }
          hits += inside;
        }
      }
      canvas.Blend(px, py, colour, float(hits) / 16);
    }
  }
}

std::vector<Polyline> LabelGlyph(char c) {
  switch (c) {
    case '1':
      return {{{6.5f, 1.5f}, {6.5f, 18.5f}}, {{6.5f, 1.5f}, {3, 4.5f}}, {{3, 18.5f}, {10, 18.5f}}};
    case '2': {
      Polyline top = Arc(6, 5.75f, 4.25f, 180, 390);
      top.push_back({1.5f, 18.5f});
      top.push_back({10.5f, 18.5f});
      return {top};
    }
    case '3':
      // Both arcs meet at (6, 9.5), where the short middle bar ends too; moving one centre or
      // radius opens a gap.
      return {Arc(6, 5.5f, 4, 200, 450), Arc(6, 14, 4.5f, -90, 160), {{4, 9.5f}, {6, 9.5f}}};
    case '4':
      return {{{8.5f, 1.5f}, {1.5f, 13.5f}, {10.5f, 13.5f}}, {{8.5f, 1.5f}, {8.5f, 18.5f}}};
    case '5': {
      Polyline top{{10, 1.5f}, {2.5f, 1.5f}, {2.2f, 9}};
      // The arc starts at about (2.2, 8.9), right at the stem's lower end.
      return {top, Arc(5.25f, 13.25f, 5.25f, 235, 495)};
    }
    case 'B': {
      Polyline upper{{2, 9.5f}, {6, 9.5f}};
      Polyline bowl1 = Arc(6, 5.5f, 4, -90, 90);
      Polyline bowl2 = Arc(6, 14, 4.5f, -90, 90);
      return {{{2, 1.5f}, {2, 18.5f}}, {{2, 1.5f}, {6, 1.5f}}, bowl1, upper, bowl2, {{6, 18.5f}, {2, 18.5f}}};
    }
    default:
      return {};
  }
}

}  // namespace artgen
