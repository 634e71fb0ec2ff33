// What the decoders raise, and the largest picture a header may ask for. A
// header is checked against these limits before any pixel memory is taken, so
// a damaged or hostile file costs an error box, not gigabytes.
#pragma once
#include <cstdint>
#include <string>

#include "ui/picture/picture_error.h"

namespace ui {

// Set from what the scene can ever show: a picture is at most stretched over
// the whole screen, and screens go up to 8K (7680 x 4320). More pixels than
// that could never be seen, and a compressed file (a 100-byte RLE bitmap)
// could otherwise ask for hundreds of megabytes. At 4 bytes a pixel the
// largest picture takes 127 MiB.
constexpr int64_t kMaxPictureSide = 8192;
constexpr int64_t kMaxPicturePixels = int64_t{7680} * 4320;

constexpr bool PictureSizeAcceptable(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

[[noreturn]] inline void ThrowInvalidBitmap() {
  throw PictureError("EInvalidGraphic", "ビットマップイメージが不正です", PictureFault::kInvalidBitmap);
}

[[noreturn]] inline void ThrowJpegError(int message_number) {
  std::string text = "JPEG エラー #";
  text.append(std::to_string(message_number));
  throw PictureError("EJPEG", text, PictureFault::kJpeg, message_number);
}

}  // namespace ui
