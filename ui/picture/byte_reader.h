// Little-endian fields read from a picture file's bytes, each offset checked
// against the bytes first: a field past the end raises the bitmap error, so a
// truncated file is never read past its end (bitmaps, and icons' entries).
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "ui/picture/picture_limits.h"

namespace ui {

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  size_t size() const { return bytes_.size(); }
  uint8_t U8(size_t at) const {
    Need(at, 1);
    return bytes_[at];
  }
  uint16_t U16(size_t at) const {
    Need(at, 2);
    return static_cast<uint16_t>(bytes_[at] | bytes_[at + 1] << 8);
  }
  uint32_t U32(size_t at) const {
    Need(at, 4);
    return uint32_t{bytes_[at]} | uint32_t{bytes_[at + 1]} << 8 | uint32_t{bytes_[at + 2]} << 16 |
           uint32_t{bytes_[at + 3]} << 24;
  }
  int32_t S32(size_t at) const { return static_cast<int32_t>(U32(at)); }
  void Need(size_t at, size_t count) const {
    if (at > bytes_.size() || count > bytes_.size() - at) ThrowInvalidBitmap();
  }
  const uint8_t* At(size_t at) const { return bytes_.data() + at; }

 private:
  std::span<const uint8_t> bytes_;
};

}  // namespace ui
