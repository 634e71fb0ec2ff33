// Windows bitmap decoding: the file header, then a core (OS/2), info, V4 or V5
// header; 1, 4, 8, 16, 24 and 32 bits a pixel; palettes (also short ones),
// bit-field masks, RLE4 and RLE8; rows bottom-up or top-down. Every offset read
// is checked against the bytes first: a malformed or truncated file raises the
// bitmap error and is never read past its end.
#include <algorithm>
#include <array>
#include <bit>

#include "ui/picture/byte_reader.h"
#include "ui/picture/picture_file.h"
#include "ui/picture/picture_limits.h"

namespace ui {
namespace {

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitfields = 3;
constexpr size_t kFileHeaderSize = 14;

struct Header {
  int width = 0;
  int height = 0;
  bool top_down = false;
  int bits = 0;
  uint32_t compression = kBiRgb;
  uint32_t colours_used = 0;
  uint32_t image_size = 0;
  size_t palette_at = 0;
  size_t palette_entry = 4;
  std::array<uint32_t, 3> masks{};  // red, green, blue
};

// One colour channel of a bit-field pixel, widened or narrowed to 8 bits.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  explicit Channel(uint32_t m) : mask(m) {
    if (m == 0) return;
    shift = std::countr_zero(m);
    bits = static_cast<int>(std::bit_width(m >> shift));
  }
  uint32_t Of(uint32_t pixel) const {
    if (bits == 0) return 0;
    const uint32_t v = (pixel & mask) >> shift;
    if (bits >= 8) return v >> (bits - 8);
    // Repeat the bits downwards, as Windows widens 5 and 6 bits: 31 -> 255, 16 -> 132.
    uint32_t wide = v << (8 - bits);
    for (int filled = bits; filled < 8; filled += bits) wide |= wide >> bits;
    return wide & 0xFF;
  }
};

Header ReadHeader(const ByteReader& in) {
  if (in.U8(0) != 'B' || in.U8(1) != 'M') ThrowInvalidBitmap();
  const uint32_t header_size = in.U32(kFileHeaderSize);
  Header h;
  int64_t height = 0;
  uint16_t planes = 0;
  if (header_size == 12) {  // OS/2 core header: 16-bit sizes, 3-byte palette entries
    h.width = in.U16(18);
    height = in.U16(20);
    planes = in.U16(22);
    h.bits = in.U16(24);
    h.palette_entry = 3;
  } else if (header_size == 40 || header_size == 52 || header_size == 56 ||
             header_size == 108 || header_size == 124) {
    const int32_t width = in.S32(18);
    if (width <= 0) ThrowInvalidBitmap();
    h.width = width;
    height = in.S32(22);
    planes = in.U16(26);
    h.bits = in.U16(28);
    h.compression = in.U32(30);
    h.image_size = in.U32(34);
    h.colours_used = in.U32(46);
  } else {
    ThrowInvalidBitmap();
  }
  h.palette_at = kFileHeaderSize + header_size;
  // The masks follow the plain info header, and sit at the same place inside the
  // longer ones.
  if (h.compression == kBiBitfields) {
    h.masks = {in.U32(54), in.U32(58), in.U32(62)};
    if (header_size == 40) h.palette_at += 12;
  }

  h.top_down = height < 0;
  if (height < 0) height = -height;  // from int32, so INT32_MIN negates safely in 64 bits
  if (planes != 1 || !PictureSizeAcceptable(h.width, height)) ThrowInvalidBitmap();
  h.height = static_cast<int>(height);

  switch (h.bits) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: ThrowInvalidBitmap();
  }
  const bool compression_fits =
      h.compression == kBiRgb || (h.compression == kBiRle8 && h.bits == 8) ||
      (h.compression == kBiRle4 && h.bits == 4) ||
      (h.compression == kBiBitfields && (h.bits == 16 || h.bits == 32));
  if (!compression_fits) ThrowInvalidBitmap();
  // RLE data only runs bottom-up.
  if (h.top_down && (h.compression == kBiRle8 || h.compression == kBiRle4)) ThrowInvalidBitmap();
  if (h.compression == kBiRgb && h.bits == 16) h.masks = {0x7C00, 0x03E0, 0x001F};
  if (h.compression == kBiRgb && h.bits == 32) h.masks = {0xFF0000, 0xFF00, 0xFF};
  return h;
}

// Palette entries are blue, green, red (and a reserved byte unless core). A
// core header has no colour count: its palette is what fits before the pixels.
// Indices past a short palette show black.
std::array<uint32_t, 256> ReadPalette(const ByteReader& in, const Header& h, size_t data_at) {
  std::array<uint32_t, 256> palette{};
  const uint32_t full = 1u << h.bits;
  const size_t room = (data_at - h.palette_at) / h.palette_entry;
  uint32_t count = h.colours_used == 0 ? full : std::min(h.colours_used, full);
  if (h.palette_entry == 3) count = static_cast<uint32_t>(std::min<size_t>(full, room));
  if (count > room) ThrowInvalidBitmap();  // the palette would run into the pixels
  in.Need(h.palette_at, count * h.palette_entry);
  for (uint32_t i = 0; i < count; ++i) {
    const size_t at = h.palette_at + i * h.palette_entry;
    palette[i] = Rgb(in.U8(at + 2), in.U8(at + 1), in.U8(at));
  }
  return palette;
}

// Rows are padded to 32 bits.
size_t Stride(const Header& h) { return (PixelCount(h.width, h.bits) + 31) / 32 * 4; }

// The caller has checked that every row lies within the bytes.
void DecodeRows(const ByteReader& in, size_t data_at, const Header& h,
                const std::array<uint32_t, 256>& palette, Bitmap& out) {
  const size_t stride = Stride(h);
  const Channel red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]);
  for (int y = 0; y < h.height; ++y) {
    const uint8_t* row = in.At(data_at + stride * static_cast<size_t>(h.top_down ? y : h.height - 1 - y));
    uint32_t* dst = &out.At(0, y);
    for (int x = 0; x < h.width; ++x) {
      switch (h.bits) {
        case 1: dst[x] = palette[row[x / 8] >> (7 - x % 8) & 1]; break;
        case 4: dst[x] = palette[row[x / 2] >> (x % 2 ? 0 : 4) & 0xF]; break;
        case 8: dst[x] = palette[row[x]]; break;
        case 24: dst[x] = Rgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
        default: {
          const uint8_t* p = row + x * (h.bits / 8);
          const uint32_t v = h.bits == 16 ? uint32_t{p[0]} | uint32_t{p[1]} << 8
                                          : uint32_t{p[0]} | uint32_t{p[1]} << 8 |
                                                uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
          dst[x] = red.Of(v) << 16 | green.Of(v) << 8 | blue.Of(v);
        }
      }
    }
  }
}

// RLE8 and RLE4: pairs of (count, value) runs and escapes for end of line, end
// of bitmap, a jump and literal runs. Pixels a jump skips keep colour 0; pixels
// outside the picture are dropped. Data that ends before its end mark is
// truncated and so invalid.
void DecodeRle(const ByteReader& in, size_t data_at, const Header& h,
               const std::array<uint32_t, 256>& palette, Bitmap& out) {
  std::fill(out.pixels.begin(), out.pixels.end(), palette[0]);
  size_t end = in.size();
  if (h.image_size != 0 && h.image_size <= end - data_at) end = data_at + h.image_size;
  const bool four = h.compression == kBiRle4;
  int64_t x = 0, y = 0;  // y counts rows from the bottom
  auto put = [&](uint8_t index) {
    if (x < h.width && y < h.height) {
      out.At(static_cast<int>(x), h.height - 1 - static_cast<int>(y)) = palette[index];
    }
    ++x;
  };
  size_t at = data_at;
  for (;;) {
    if (at + 2 > end) ThrowInvalidBitmap();
    const uint8_t count = in.U8(at), value = in.U8(at + 1);
    at += 2;
    if (count > 0) {
      for (int i = 0; i < count; ++i) put(four ? (i % 2 ? value & 0xF : value >> 4) : value);
    } else if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      return;
    } else if (value == 2) {
      if (at + 2 > end) ThrowInvalidBitmap();
      x += in.U8(at);
      y += in.U8(at + 1);
      at += 2;
    } else {
      const size_t bytes = four ? (value + 1u) / 2 : value;
      if (at + bytes > end) ThrowInvalidBitmap();
      for (int i = 0; i < value; ++i) {
        const uint8_t b = in.U8(at + static_cast<size_t>(four ? i / 2 : i));
        put(four ? (i % 2 ? b & 0xF : b >> 4) : b);
      }
      at += (bytes + 1) & ~size_t{1};  // literal runs are padded to 16 bits
    }
  }
}

}  // namespace

Bitmap DecodeBmp(std::span<const uint8_t> bytes) {
  const ByteReader in(bytes);
  const Header h = ReadHeader(in);
  const size_t data_at = in.U32(10);
  if (data_at < h.palette_at || data_at >= in.size()) ThrowInvalidBitmap();
  std::array<uint32_t, 256> palette{};
  if (h.bits <= 8) palette = ReadPalette(in, h, data_at);

  Bitmap out;
  out.width = h.width;
  out.height = h.height;
  out.monochrome = h.bits == 1;
  if (h.compression == kBiRle8 || h.compression == kBiRle4) {
    out.pixels.resize(PixelCount(h.width, h.height));
    DecodeRle(in, data_at, h, palette, out);
  } else {
    in.Need(data_at, Stride(h) * static_cast<size_t>(h.height));  // before the allocation: a short file costs nothing
    out.pixels.resize(PixelCount(h.width, h.height));
    DecodeRows(in, data_at, h, palette, out);
  }
  return out;
}

}  // namespace ui
