// Anti-aliased thick strokes, and the bold digits and "B" of the floor labels
// drawn from them, so the artwork never depends on the fonts of the machine.
#pragma once
#include <vector>

#include "tools/artgen/canvas.h"

namespace artgen {

struct Point {
  float x = 0, y = 0;
};
using Polyline = std::vector<Point>;

// Paints every polyline with a round-capped pen of the given width; the pen's
// coverage is measured on a 4 × 4 grid per pixel and blended into the canvas.
void DrawStrokes(Canvas& canvas, float origin_x, float origin_y, const std::vector<Polyline>& lines,
                 float pen_width, Rgb colour);

// The label glyph for '0'..'9' or 'B' in a 12 × 20 box: strokes 3 pixels
// wide whose outer edges touch the box's top and bottom rows.
std::vector<Polyline> LabelGlyph(char c);
constexpr float kGlyphWidth = 12;
constexpr float kGlyphHeight = 20;

}  // namespace artgen
