// What the decoders raise, and the largest picture a header may ask for. A
// header is checked against these limits before any pixel memory is taken, so
// a damaged or hostile file costs an error box, not gigabytes.
#pragma once
#include <cstdint>
#include <string>

#include "ui/error.h"

namespace ui {

constexpr int64_t kMaxPictureSide = 16384;
constexpr int64_t kMaxPictureBytes = int64_t{256} << 20;  // at 4 bytes a pixel

constexpr bool PictureSizeAcceptable(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height * 4 <= kMaxPictureBytes;
}

[[noreturn]] inline void ThrowInvalidBitmap() {
  throw Error("EInvalidGraphic", "ビットマップイメージが不正です");
}

[[noreturn]] inline void ThrowJpegError(int message_number) {
  std::string text = "JPEG エラー #";
  text.append(std::to_string(message_number));
  throw Error("EJPEG", text);
}

}  // namespace ui
