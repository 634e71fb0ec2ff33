// The compositor's pixel operations on a Surface, each clipped to a rectangle.
// Pictures arrive prepared (scaled, with a mask in the top byte when they are
// transparent) so that drawing a frame only copies.
#pragma once
#include <cstdint>
#include <vector>

#include "ui/picture/bitmap.h"
#include "ui/platform/platform.h"
#include "ui/text/text_rasterizer.h"

namespace ui {

// A picture ready to copy: w x h pixels; when `masked`, only pixels with
// kOpaque set are drawn.
struct PreparedPicture {
  static constexpr uint32_t kOpaque = 0xFF000000u;
  int width = 0;
  int height = 0;
  bool masked = false;
  std::vector<uint32_t> pixels;
};

// Nearest-neighbour scaling to w x h (a picture of the same size is copied);
// a transparent picture marks every pixel that differs from its transparent
// colour as opaque.
PreparedPicture PreparePicture(const Bitmap& source, int width, int height, bool transparent);

void FillRect(const Surface& s, const Rect& rect, uint32_t color);
// Copies `part` of `to` from `from`, whose top-left corner lies at (left, top)
// in the coordinates of `to`.
void CopyPixels(const Surface& from, const Surface& to, const Rect& part, int left, int top);
// Draws `picture` with its top-left corner at (x, y), only inside `clip`.
void DrawPicture(const Surface& s, const Rect& clip, const PreparedPicture& picture, int x, int y);
// Opaque pictures are drawn straight from the decoded picture, scaled to fill
// `dest` with the same nearest-neighbour mapping as PreparePicture: a
// full-screen backdrop then costs no second full-screen copy. `columns` is
// ColumnMap(picture.width, dest width), kept by the caller across frames.
std::vector<int> ColumnMap(int source_width, int width);
void DrawPictureScaled(const Surface& s, const Rect& clip, const Bitmap& picture, const Rect& dest,
                       const std::vector<int>& columns);
// The same for a picture kept as JPEG bytes (Bitmap::encoded_jpeg): the
// source rows the clip needs are decoded in turn, each drawn to every row of
// the screen it makes.
void DrawEncodedScaled(const Surface& s, const Rect& clip, const Bitmap& picture, const Rect& dest,
                       const std::vector<int>& columns);
// Blends `color` through the text coverage with its top-left corner at (x, y).
void DrawTextMask(const Surface& s, const Rect& clip, const TextMask& mask, int x, int y,
                  uint32_t color);
// A classic raised push-button frame around `r`, its face filled; each of its
// two rings `ring` pixels thick.
void DrawButtonFace(const Surface& s, const Rect& clip, const Rect& r, bool pressed, int ring = 1);
// The dotted focus rectangle just inside `r`, its dots `dot` pixels square.
void DrawFocusRect(const Surface& s, const Rect& clip, const Rect& r, int dot = 1);

namespace colors {
constexpr uint32_t kButtonFace = 0xF0F0F0;     // (240, 240, 240)
constexpr uint32_t kHighlight = 0xFFFFFF;      // white: the light edge, the engraving
constexpr uint32_t kLight = 0xE3E3E3;          // inner light edge
constexpr uint32_t kShadow = 0xA0A0A0;         // inner dark edge
constexpr uint32_t kDarkShadow = 0x696969;     // outer dark edge
constexpr uint32_t kGrayText = 0x808080;       // (128, 128, 128): disabled text
}  // namespace colors

}  // namespace ui
