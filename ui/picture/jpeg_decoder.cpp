// JPEG decoding through libjpeg. Its fatal errors leave the library by longjmp
// and become "JPEG エラー #n" with libjpeg's message number. Its warnings do
// not: photos straight from cameras and editors carry stray bytes before a
// marker or a newer JFIF revision and decode fine. The one warning still taken
// as a rejection is the stream ending before the picture does: libjpeg would
// fill the missing rows with grey, and a cut-off download is not the user's
// photo. CMYK and YCCK pictures come out of libjpeg as CMYK and are turned into
// RGB here. The longjmp lands in a function whose own locals are all trivial; what it
// fills belongs to the caller, so no destructor is skipped.
#include <algorithm>
#include <bit>
#include <csetjmp>
#include <functional>
#include <memory>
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


// Where the decoded rows go, owned by the caller (the decoding function's own
// locals stay trivial for the longjmp). Either every row into `whole`, or
// rows [first, last) handed one by one to `take` from a scratch row; a check
// (`read_all`) decodes every row and the end of the data as well.
struct Target {
  Bitmap* whole = nullptr;
  int first = 0;
  int last = 0;
  bool read_all = false;
  const std::function<void(int y, const uint32_t* row)>* take = nullptr;
  std::vector<uint32_t>* scratch = nullptr;
  int width = 0;   // out: the picture's size
  int height = 0;
};

bool DecodeInto(jpeg_decompress_struct& info, ErrorManager& errors, std::span<const uint8_t> bytes,
                Target& target, std::vector<uint8_t>& cmyk_row) {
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
  // A check needs every coefficient read, not every pixel made: at an eighth
  // of the size the same data is read and fails alike, while the inverse DCT,
  // the upsampling and the colour conversion shrink to almost nothing.
  if (target.read_all) info.scale_denom = 8;
  jpeg_start_decompress(&info);
  const bool inverted = info.saw_Adobe_marker != 0;
  target.width = static_cast<int>(info.image_width);
  target.height = static_cast<int>(info.image_height);
  const size_t width = static_cast<size_t>(info.output_width);
  if (cmyk) cmyk_row.resize(width * 4);
  int end = static_cast<int>(info.output_height);
  if (target.whole) {
    target.whole->width = target.width;
    target.whole->height = target.height;
    target.whole->pixels.resize(PixelCount(target.width, target.height));
  } else {
    target.scratch->resize(width);
    if (!target.read_all) {
      end = std::min(target.last, target.height);
      // Rows above the first wanted are skipped, not turned into pixels.
      if (target.first > 0) jpeg_skip_scanlines(&info, static_cast<JDIMENSION>(std::min(target.first, end)));
    }
  }
  while (static_cast<int>(info.output_scanline) < end) {
    const int y = static_cast<int>(info.output_scanline);
    uint32_t* dst = target.whole ? &target.whole->At(0, y) : target.scratch->data();
    JSAMPROW rows[1] = {cmyk ? cmyk_row.data() : reinterpret_cast<JSAMPROW>(dst)};
    jpeg_read_scanlines(&info, rows, 1);
    if (cmyk) {
      const uint8_t* inks = cmyk_row.data();
      for (size_t x = 0; x < width; ++x) dst[x] = CmykToRgb(inks + 4 * x, inverted);
    } else {
      for (size_t x = 0; x < width; ++x) dst[x] &= 0xFFFFFFu;
    }
    if (!target.whole && y >= target.first && y < target.last && target.take) (*target.take)(y, dst);
  }
  // Reading on to the end of the data finds a picture cut short; a drawing
  // that needed only some rows stops where they end.
  if (target.whole || target.read_all) jpeg_finish_decompress(&info);
  return true;
}

int Decode(std::span<const uint8_t> bytes, Target& target) {
  jpeg_decompress_struct info{};  // zeroed: destroying it is safe even if creation failed
  ErrorManager errors{};
  info.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = OnError;
  errors.pub.emit_message = OnMessage;
  errors.pub.output_message = Silent;
  std::vector<uint8_t> cmyk_row;
  const bool decoded = DecodeInto(info, errors, bytes, target, cmyk_row);
  jpeg_destroy_decompress(&info);
  return decoded ? 0 : errors.message_number;
}

}  // namespace

Bitmap DecodeJpeg(std::span<const uint8_t> bytes) {
  Bitmap out;
  Target target;
  target.whole = &out;
  if (const int failure = Decode(bytes, target)) ThrowJpegError(failure);
  return out;
}

Bitmap KeepJpegEncoded(std::vector<uint8_t> bytes) {
  // Read once all through, as DecodeJpeg would (at an eighth of the size),
  // so that it fails here if it fails at all; only one row of pixels is held
  // meanwhile.
  std::vector<uint32_t> scratch;
  Target target;
  target.read_all = true;
  target.scratch = &scratch;
  if (const int failure = Decode(bytes, target)) ThrowJpegError(failure);
  Bitmap out;
  out.width = target.width;
  out.height = target.height;
  out.encoded_jpeg = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  return out;
}

void DecodeJpegRows(const Bitmap& picture, int first, int last,
                    const std::function<void(int y, const uint32_t* row)>& take) {
  if (!picture.encoded_jpeg || first >= last) return;
  std::vector<uint32_t> scratch;
  Target target;
  target.first = first;
  target.last = last;
  target.take = &take;
  target.scratch = &scratch;
  // It decoded when it was kept; should the library fail now all the same,
  // the rows not handed over stay as they were.
  Decode(*picture.encoded_jpeg, target);
}

Bitmap DecodedPixels(const Bitmap& picture) {
  if (!picture.encoded_jpeg) return picture;
  return DecodeJpeg(*picture.encoded_jpeg);
}

}  // namespace ui
