#include "ui/compositor/paint.h"

#include <algorithm>
#include <cstring>

#include "ui/picture/picture_file.h"

namespace ui {

PreparedPicture PreparePicture(const Bitmap& source, int width, int height, bool transparent) {
  PreparedPicture out;
  if (source.Empty() || width <= 0 || height <= 0) return out;
  out.width = width;
  out.height = height;
  out.masked = transparent;
  out.pixels.resize(PixelCount(width, height));
  std::vector<int> column(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x)
    column[static_cast<size_t>(x)] =
        static_cast<int>(static_cast<long long>(x) * source.width / width);
  const uint32_t key = source.TransparentColor();
  int previous_sy = -1;
  for (int y = 0; y < height; ++y) {
    const int sy = static_cast<int>(static_cast<long long>(y) * source.height / height);
    uint32_t* dst = out.pixels.data() + RowStart(y, width);
    if (sy == previous_sy) {  // enlarged rows repeat: copy the row just made
      std::memcpy(dst, dst - width, sizeof(uint32_t) * static_cast<size_t>(width));
      continue;
    }
    previous_sy = sy;
    const uint32_t* src = source.pixels.data() + RowStart(sy, source.width);
    if (transparent) {
      for (int x = 0; x < width; ++x) {
        const uint32_t p = src[column[static_cast<size_t>(x)]] & 0xFFFFFFu;
        dst[x] = p == key ? 0u : (p | PreparedPicture::kOpaque);
      }
    } else if (width == source.width) {
      std::memcpy(dst, src, sizeof(uint32_t) * static_cast<size_t>(width));
    } else {
      for (int x = 0; x < width; ++x) dst[x] = src[column[static_cast<size_t>(x)]];
    }
  }
  return out;
}

void FillRect(const Surface& s, const Rect& rect, uint32_t color) {
  const Rect r = rect.Intersect(s.Bounds());
  if (r.Empty()) return;
  for (int y = r.top; y < r.bottom; ++y) std::fill(s.Row(y) + r.left, s.Row(y) + r.right, color);
}

void CopyPixels(const Surface& from, const Surface& to, const Rect& part, int left, int top) {
  const Rect r = part.Intersect(to.Bounds()).Intersect(Rect::FromBounds(left, top, from.width, from.height));
  for (int y = r.top; y < r.bottom; ++y) {
    const uint32_t* src = from.Row(y - top) + (r.left - left);
    std::copy(src, src + r.Width(), to.Row(y) + r.left);
  }
}

void DrawPicture(const Surface& s, const Rect& clip, const PreparedPicture& picture, int x, int y) {
  const Rect r = Rect::FromBounds(x, y, picture.width, picture.height).Intersect(clip).Intersect(s.Bounds());
  if (r.Empty()) return;
  const size_t n = static_cast<size_t>(r.Width());
  for (int row = r.top; row < r.bottom; ++row) {
    const uint32_t* src =
        picture.pixels.data() + RowStart(row - y, picture.width) + (r.left - x);
    uint32_t* dst = s.Row(row) + r.left;
    if (!picture.masked) {
      std::memcpy(dst, src, n * sizeof(uint32_t));
    } else {
      for (size_t i = 0; i < n; ++i)
        if (src[i] & PreparedPicture::kOpaque) dst[i] = src[i] & 0xFFFFFFu;
    }
  }
}

std::vector<int> ColumnMap(int source_width, int width) {
  std::vector<int> column(static_cast<size_t>(std::max(width, 0)));
  for (int x = 0; x < width; ++x)
    column[static_cast<size_t>(x)] = static_cast<int>(static_cast<long long>(x) * source_width / width);
  return column;
}

namespace {

// The picture's row that screen row `row` of `dest` shows, stretched over it.
int SourceRow(int row, const Rect& dest, int picture_height) {
  return static_cast<int>(static_cast<long long>(row - dest.top) * picture_height / dest.Height());
}

// One screen row of a stretched picture from its source row: a copy where
// the widths agree, else each column picked. Plain values, not rectangles:
// the stores would otherwise make the compiler read the bounds again after
// every pixel.
void ScaledRow(uint32_t* dst, const uint32_t* src, size_t width, int offset, const int* column, bool same_width) {
  if (same_width) {
    std::memcpy(dst, src + offset, sizeof(uint32_t) * width);
  } else {
    for (size_t i = 0; i < width; ++i) dst[i] = src[column[i]];
  }
}

}  // namespace

void DrawPictureScaled(const Surface& s, const Rect& clip, const Bitmap& picture, const Rect& dest,
                       const std::vector<int>& columns) {
  if (picture.Empty() || static_cast<int>(columns.size()) != dest.Width()) return;
  const Rect r = dest.Intersect(clip).Intersect(s.Bounds());
  if (r.Empty()) return;
  const int offset = r.left - dest.left;
  const bool same_width = dest.Width() == picture.width;
  for (int row = r.top; row < r.bottom; ++row) {
    const uint32_t* src = picture.pixels.data() + RowStart(SourceRow(row, dest, picture.height), picture.width);
    ScaledRow(s.Row(row) + r.left, src, static_cast<size_t>(r.Width()), offset, columns.data() + offset, same_width);
  }
}

void DrawEncodedScaled(const Surface& s, const Rect& clip, const Bitmap& picture, const Rect& dest,
                       const std::vector<int>& columns) {
  if (picture.Empty() || static_cast<int>(columns.size()) != dest.Width()) return;
  const Rect r = dest.Intersect(clip).Intersect(s.Bounds());
  if (r.Empty()) return;
  const int offset = r.left - dest.left;
  const size_t width = static_cast<size_t>(r.Width());
  const bool same_width = dest.Width() == picture.width;
  int row = r.top;  // the next screen row to draw; its source row never goes back
  const int first_source = SourceRow(r.top, dest, picture.height);
  const int last_source = SourceRow(r.bottom - 1, dest, picture.height);
  DecodeJpegRows(picture, first_source, last_source + 1, [&](int y, const uint32_t* src) {
    const uint32_t* first = nullptr;  // the row drawn from this source row, for the ones that repeat it
    for (; row < r.bottom && SourceRow(row, dest, picture.height) == y; ++row) {
      uint32_t* dst = s.Row(row) + r.left;
      if (first)
        std::memcpy(dst, first, sizeof(uint32_t) * width);
      else
        ScaledRow(dst, src, width, offset, columns.data() + offset, same_width);
      first = dst;
    }
  });
}

void DrawTextMask(const Surface& s, const Rect& clip, const TextMask& mask, int x, int y,
                  uint32_t color) {
  const Rect r = Rect::FromBounds(x, y, mask.width, mask.height).Intersect(clip).Intersect(s.Bounds());
  if (r.Empty()) return;
  const int cr = static_cast<int>(color >> 16 & 0xFF), cg = static_cast<int>(color >> 8 & 0xFF),
            cb = static_cast<int>(color & 0xFF);
  for (int row = r.top; row < r.bottom; ++row) {
    const uint8_t* cov = mask.coverage.data() + RowStart(row - y, mask.width) + (r.left - x);
    uint32_t* dst = s.Row(row) + r.left;
    for (int i = 0; i < r.Width(); ++i) {
      const int a = cov[i];
      if (a == 0) continue;
      if (a == 255) {
        dst[i] = color & 0xFFFFFFu;
        continue;
      }
      const uint32_t d = dst[i];
      const int dr = static_cast<int>(d >> 16 & 0xFF), dg = static_cast<int>(d >> 8 & 0xFF),
                db = static_cast<int>(d & 0xFF);
      const int nr = dr + (cr - dr) * a / 255, ng = dg + (cg - dg) * a / 255,
                nb = db + (cb - db) * a / 255;
      dst[i] = static_cast<uint32_t>(nr << 16 | ng << 8 | nb);
    }
  }
}

namespace {

// Lines `t` pixels thick, from (x0, y) or (x, y0) to before x1 or y1.
void HLine(const Surface& s, const Rect& clip, int x0, int x1, int y, uint32_t c, int t) {
  FillRect(s, Rect{x0, y, x1, y + t}.Intersect(clip), c);
}
void VLine(const Surface& s, const Rect& clip, int x, int y0, int y1, uint32_t c, int t) {
  FillRect(s, Rect{x, y0, x + t, y1}.Intersect(clip), c);
}

}  // namespace

void DrawButtonFace(const Surface& s, const Rect& clip, const Rect& r, bool pressed, int ring) {
  FillRect(s, r.Intersect(clip), colors::kButtonFace);
  const int t = ring;
  if (r.Width() < 2 * t || r.Height() < 2 * t) return;
  const uint32_t outer_light = pressed ? colors::kDarkShadow : colors::kHighlight;
  const uint32_t inner_light = pressed ? colors::kShadow : colors::kLight;
  const uint32_t outer_dark = pressed ? colors::kHighlight : colors::kDarkShadow;
  const uint32_t inner_dark = pressed ? colors::kLight : colors::kShadow;
  // Outer ring: light top and left, dark bottom and right; then the inner ring.
  HLine(s, clip, r.left, r.right - t, r.top, outer_light, t);
  VLine(s, clip, r.left, r.top, r.bottom - t, outer_light, t);
  HLine(s, clip, r.left, r.right, r.bottom - t, outer_dark, t);
  VLine(s, clip, r.right - t, r.top, r.bottom, outer_dark, t);
  if (r.Width() < 4 * t || r.Height() < 4 * t) return;
  HLine(s, clip, r.left + t, r.right - 2 * t, r.top + t, inner_light, t);
  VLine(s, clip, r.left + t, r.top + t, r.bottom - 2 * t, inner_light, t);
  HLine(s, clip, r.left + t, r.right - t, r.bottom - 2 * t, inner_dark, t);
  VLine(s, clip, r.right - 2 * t, r.top + t, r.bottom - t, inner_dark, t);
}

void DrawFocusRect(const Surface& s, const Rect& clip, const Rect& r, int dot_size) {
  const Rect c = clip.Intersect(s.Bounds());
  const int d = std::max(dot_size, 1);
  // Dots on a grid of d-pixel cells, every other cell, as the 1-pixel frame
  // follows the screen's pixel grid.
  auto dot = [&](int x, int y) {
    if (c.Contains(x, y) && ((x / d + y / d) & 1) == 0) s.Row(y)[x] = 0;
  };
  for (int x = r.left; x < r.right; ++x)
    for (int i = 0; i < d; ++i) {
      dot(x, r.top + i);
      dot(x, r.bottom - 1 - i);
    }
  for (int y = r.top; y < r.bottom; ++y)
    for (int i = 0; i < d; ++i) {
      dot(r.left + i, y);
      dot(r.right - 1 - i, y);
    }
}

}  // namespace ui
