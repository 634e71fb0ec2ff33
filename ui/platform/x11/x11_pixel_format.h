// The pixels of a TrueColor visual as an XImage keeps them, and the way from
// the compositor's 0x00RRGGBB words into them.
//
// The compositor writes one word per pixel whatever the screen. Most screens
// keep exactly that (24 bits in a 32-bit pixel, red in bits 16-23): their
// image can be the framebuffer itself and nothing is converted. Others are
// told apart by the visual's masks, never by the depth alone: 16 bits (5-6-5,
// a VNC server, a thin client), 30 bits (10-10-10 on workstations, red on top
// or at the bottom), or 32 bits whose top byte is alpha (a host's window of a
// compositing desktop, where alpha 0 would show nothing). Their rectangles are
// converted on the way out, one table lookup per channel.
#pragma once
#include <X11/Xlib.h>

#include <array>
#include <cstdint>
#include <string>

#include "ui/platform/platform.h"

namespace ui {

// LSBFirst or MSBFirst: the order of this machine's words in memory.
int NativeByteOrder();

class X11PixelFormat {
 public:
  // Raises ui::Error naming the visual when it is not TrueColor, or when its
  // masks are not three separate runs of bits within its depth.
  X11PixelFormat(const Visual* visual, int depth);

  // Whether the compositor's words are this image's pixels as they are: the
  // framebuffer may then be the image's own memory.
  bool SameAsWords(const XImage& image) const;

  // Writes `rect` (clipped to both) of `from` into the same place of `to`, in
  // the visual's layout and the image's byte order; `to` keeps whole bytes
  // per pixel (8, 16, 24 or 32 bits).
  void Convert(const Surface& from, XImage& to, const Rect& rect) const;

  // The pixel value for one 0x00RRGGBB word.
  uint32_t PixelOf(uint32_t word) const {
    return red_[word >> 16 & 0xFF] | green_[word >> 8 & 0xFF] | blue_[word & 0xFF] | fill_;
  }

 private:
  std::array<uint32_t, 256> red_{}, green_{}, blue_{};
  uint32_t fill_ = 0;  // the depth's bits no channel uses (alpha): all set, opaque
  bool words_ = false;  // masks 0xFF0000, 0xFF00, 0xFF filling a 24-bit depth
};

}  // namespace ui
