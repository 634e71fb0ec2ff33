// JPEG decoding through libjpeg. Its errors and its warnings (a truncated or
// corrupt stream would otherwise decode to a grey-filled picture) leave the
// library by longjmp and become "JPEG エラー #n" with libjpeg's message number.
// The longjmp lands in a function whose own locals are all trivial; what it
// fills belongs to the caller, so no destructor is skipped.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

#include "ui/picture/picture_file.h"
#include "ui/picture/picture_limits.h"

namespace ui {
namespace {

struct ErrorManager {
  jpeg_error_mgr pub;  // first, so libjpeg's pointer to it is a pointer to us
  std::jmp_buf jump;
  int message_number = 0;
};

[[noreturn]] void Fail(j_common_ptr info, int message_number) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  manager->message_number = message_number;
  std::longjmp(manager->jump, 1);
}

[[noreturn]] void OnError(j_common_ptr info) { Fail(info, info->err->msg_code); }

void OnMessage(j_common_ptr info, int level) {
  if (level < 0) Fail(info, info->err->msg_code);  // a warning: the data is damaged
}

void Silent(j_common_ptr) {}

bool DecodeInto(jpeg_decompress_struct& info, ErrorManager& errors,
                std::span<const uint8_t> bytes, Bitmap& out, std::vector<uint8_t>& row) {
  if (setjmp(errors.jump)) return false;
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (!PictureSizeAcceptable(info.image_width, info.image_height)) {
    errors.message_number = JERR_IMAGE_TOO_BIG;
    return false;
  }
  info.out_color_space = JCS_RGB;  // grey pictures come out grey in RGB
  jpeg_start_decompress(&info);
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  out.pixels.resize(PixelCount(out.width, out.height));
  row.resize(static_cast<size_t>(out.width) * 3);
  while (info.output_scanline < info.output_height) {
    uint32_t* dst = &out.At(0, static_cast<int>(info.output_scanline));
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    const uint8_t* rgb = row.data();
    for (int x = 0; x < out.width; ++x, rgb += 3) dst[x] = Rgb(rgb[0], rgb[1], rgb[2]);
  }
  jpeg_finish_decompress(&info);
  return true;
}

}  // namespace

Bitmap DecodeJpeg(std::span<const uint8_t> bytes) {
  jpeg_decompress_struct info{};  // zeroed: destroying it is safe even if creation failed
  ErrorManager errors{};
  info.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = OnError;
  errors.pub.emit_message = OnMessage;
  errors.pub.output_message = Silent;
  Bitmap out;
  std::vector<uint8_t> row;
  const bool decoded = DecodeInto(info, errors, bytes, out, row);
  jpeg_destroy_decompress(&info);
  if (!decoded) ThrowJpegError(errors.message_number);
  return out;
}

}  // namespace ui
