#include "ui/platform/x11/x11_pixel_format.h"

#include <X11/Xutil.h>

#include <bit>
#include <cstring>

#include "ui/error.h"

namespace ui {

namespace {

const char* ClassName(int c_class) {
  switch (c_class) {
    case StaticGray: return "StaticGray";
    case GrayScale: return "GrayScale";
    case StaticColor: return "StaticColor";
    case PseudoColor: return "PseudoColor";
    case TrueColor: return "TrueColor";
    case DirectColor: return "DirectColor";
    default: return "of an unknown class";
  }
}

// One run of set bits, as every TrueColor channel's mask is.
bool OneRun(unsigned long mask) { return mask != 0 && std::has_single_bit((mask >> std::countr_zero(mask)) + 1); }

// The channel's value for each 8-bit level, rounded to the channel's width
// and put in its place: 5 bits keep 0..31, 10 bits 0..1023, 255 is always full.
std::array<uint32_t, 256> ChannelTable(unsigned long mask) {
  const int shift = std::countr_zero(mask);
  const uint64_t full = mask >> shift;
  std::array<uint32_t, 256> table{};
  for (uint32_t level = 0; level < 256; ++level)
    table[level] = static_cast<uint32_t>((level * full + 127) / 255 << shift);
  return table;
}

// Pixels of `bytes` bytes in the machine's own order, stored as one word each.
template <typename Word>
void StoreWords(const X11PixelFormat& format, const uint32_t* from, unsigned char* to, int count) {
  for (int i = 0; i < count; ++i) {
    const auto pixel = static_cast<Word>(format.PixelOf(from[i]));
    std::memcpy(to + static_cast<size_t>(i) * sizeof(Word), &pixel, sizeof(Word));
  }
}

// Any whole number of bytes in either order, a byte at a time.
void StoreBytes(const X11PixelFormat& format, const uint32_t* from, unsigned char* to, int count, int bytes,
                bool lsb_first) {
  for (int i = 0; i < count; ++i) {
    const uint32_t pixel = format.PixelOf(from[i]);
    unsigned char* out = to + static_cast<size_t>(i) * static_cast<size_t>(bytes);
    for (int k = 0; k < bytes; ++k) {
      const int byte = lsb_first ? k : bytes - 1 - k;
      out[k] = static_cast<unsigned char>(pixel >> (8 * byte));
    }
  }
}

}  // namespace

int NativeByteOrder() { return std::endian::native == std::endian::little ? LSBFirst : MSBFirst; }

X11PixelFormat::X11PixelFormat(const Visual* visual, int depth) {
  if (!visual || visual->c_class != TrueColor) {
    throw Error("EOSError", std::string("the window's visual is ") +
                                (visual ? ClassName(visual->c_class) : "unknown") + " of " + std::to_string(depth) +
                                " bits, not TrueColor, the only kind drawn on");
  }
  const unsigned long r = visual->red_mask, g = visual->green_mask, b = visual->blue_mask;
  const unsigned long depth_bits = depth >= 32 ? 0xFFFFFFFFul : (1ul << depth) - 1;
  if (!OneRun(r) || !OneRun(g) || !OneRun(b) || (r & g) || (r & b) || (g & b) || ((r | g | b) & ~depth_bits)) {
    throw Error("EOSError", "the window's TrueColor visual has red, green and blue masks that do not fit its " +
                                std::to_string(depth) + " bits");
  }
  red_ = ChannelTable(r);
  green_ = ChannelTable(g);
  blue_ = ChannelTable(b);
  fill_ = static_cast<uint32_t>(depth_bits & ~(r | g | b));
  words_ = r == 0xFF0000 && g == 0xFF00 && b == 0xFF && fill_ == 0;
}

bool X11PixelFormat::SameAsWords(const XImage& image) const {
  return words_ && image.bits_per_pixel == 32 && image.byte_order == NativeByteOrder();
}

void X11PixelFormat::Convert(const Surface& from, XImage& to, const Rect& rect) const {
  const Rect r = rect.Intersect(from.Bounds()).Intersect({0, 0, to.width, to.height});
  if (r.Empty()) return;
  const int bytes = to.bits_per_pixel / 8;
  const bool native = to.byte_order == NativeByteOrder();
  for (int y = r.top; y < r.bottom; ++y) {
    const uint32_t* source = from.Row(y) + r.left;
    auto* target = reinterpret_cast<unsigned char*>(to.data) + static_cast<ptrdiff_t>(y) * to.bytes_per_line +
                   static_cast<ptrdiff_t>(r.left) * bytes;
    if (native && bytes == 4)
      StoreWords<uint32_t>(*this, source, target, r.Width());
    else if (native && bytes == 2)
      StoreWords<uint16_t>(*this, source, target, r.Width());
    else
      StoreBytes(*this, source, target, r.Width(), bytes, to.byte_order == LSBFirst);
  }
}

}  // namespace ui
