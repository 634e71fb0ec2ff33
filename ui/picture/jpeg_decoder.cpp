// JPEG decoding through libjpeg. Its fatal errors leave the library by longjmp
// and become "JPEG エラー #n" with libjpeg's message number. Its warnings do
// not: photos straight from cameras and editors carry stray bytes before a
// marker or a newer JFIF revision and decode fine. The one warning still taken
// as a rejection is the stream ending before the picture does: libjpeg would
// fill the missing rows with grey, and a cut-off download is not the user's
// photo. CMYK and YCCK pictures come out of libjpeg as CMYK and are turned into
// RGB here. The longjmp lands in a function whose own locals are all trivial; what it
// fills belongs to the caller, so no destructor is skipped.
#include <bit>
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
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) Fail(info, JWRN_JPEG_EOF);
}

// One CMYK sample to RGB. Adobe's files (every CMYK or YCCK file with an Adobe
// marker) store the inks inverted, 255 meaning no ink; others store ink amounts.
uint32_t CmykToRgb(const uint8_t* cmyk, bool inverted) {
  const auto paper = [&](int i) { return inverted ? cmyk[i] : 255 - cmyk[i]; };
  const int k = paper(3);
  const auto channel = [&](int i) { return static_cast<uint8_t>((paper(i) * k + 127) / 255); };
  return Rgb(channel(0), channel(1), channel(2));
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
  // libjpeg converts grey and YCbCr to RGB itself, straight into our 32-bit
  // pixels (0x00RRGGBB is B, G, R, fill in a little-endian word; the fill
  // byte it writes is cleared); CMYK and YCCK it turns only into CMYK.
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  constexpr J_COLOR_SPACE kPixelOrder = std::endian::native == std::endian::little ? JCS_EXT_BGRX : JCS_EXT_XRGB;
  info.out_color_space = cmyk ? JCS_CMYK : kPixelOrder;
  jpeg_start_decompress(&info);
  const bool inverted = info.saw_Adobe_marker != 0;
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  out.pixels.resize(PixelCount(out.width, out.height));
  if (cmyk) row.resize(static_cast<size_t>(out.width) * 4);
  while (info.output_scanline < info.output_height) {
    uint32_t* dst = &out.At(0, static_cast<int>(info.output_scanline));
    JSAMPROW rows[1] = {cmyk ? row.data() : reinterpret_cast<JSAMPROW>(dst)};
    jpeg_read_scanlines(&info, rows, 1);
    for (size_t x = 0; x < static_cast<size_t>(out.width); ++x)
      dst[x] = cmyk ? CmykToRgb(&row[4 * x], inverted) : dst[x] & 0xFFFFFFu;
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
