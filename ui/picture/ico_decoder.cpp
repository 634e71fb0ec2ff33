// An icon file is a directory of entries, each a Windows bitmap without its
// file header, twice as high as the picture: the colours, then the mask. Each
// entry is handed to the bitmap decoder under a file header of its own and at
// its real height; the mask (and a 32-bit entry's alpha) is read here.
#include <cstring>

#include "ui/picture/byte_reader.h"
#include "ui/picture/icon_picture.h"
#include "ui/picture/picture_file.h"
#include "ui/picture/picture_limits.h"

namespace ui {
namespace {

constexpr size_t kDirectoryHeader = 6;
constexpr size_t kDirectoryEntry = 16;
constexpr size_t kFileHeader = 14;
constexpr uint32_t kBiBitfields = 3;

void Put32(std::vector<uint8_t>& to, size_t at, uint32_t value) {
  for (size_t k = 0; k < 4; ++k) to[at + k] = static_cast<uint8_t>(value >> (8 * k));
}

size_t RowBytes(int64_t width, int bits) { return static_cast<size_t>((width * bits + 31) / 32 * 4); }

IconPicture DecodeEntry(std::span<const uint8_t> dib) {
  const ByteReader in(dib);
  const uint32_t header = in.U32(0);
  if (header < 40) ThrowInvalidBitmap();
  const auto width = static_cast<int32_t>(in.U32(4));
  const auto doubled = static_cast<int32_t>(in.U32(8));
  const int bits = in.U16(14);
  const uint32_t compression = in.U32(16);
  const uint32_t colours_used = in.U32(32);
  const int32_t height = doubled / 2;
  if (!PictureSizeAcceptable(width, height) || bits < 1 || bits > 32) ThrowInvalidBitmap();
  size_t colours_at = header;
  if (bits <= 8) colours_at += (colours_used ? colours_used : 1u << bits) * 4;
  if (compression == kBiBitfields && header == 40) colours_at += 12;
  const size_t colour_bytes = RowBytes(width, bits) * static_cast<size_t>(height);
  const size_t mask_row = RowBytes(width, 1);
  if (colours_at + colour_bytes + mask_row * static_cast<size_t>(height) > dib.size()) ThrowInvalidBitmap();

  // The colours as a bitmap file of the picture's own height.
  std::vector<uint8_t> file(kFileHeader + dib.size());
  file[0] = 'B';
  file[1] = 'M';
  Put32(file, 2, static_cast<uint32_t>(file.size()));
  Put32(file, 10, static_cast<uint32_t>(kFileHeader + colours_at));
  std::memcpy(file.data() + kFileHeader, dib.data(), dib.size());
  Put32(file, kFileHeader + 8, static_cast<uint32_t>(height));
  const Bitmap colours = DecodeBmp(file);

  IconPicture icon{width, height, std::vector<uint32_t>(colours.pixels.size())};
  const uint8_t* pixels = dib.data() + colours_at;
  const uint8_t* mask = pixels + colour_bytes;
  // A 32-bit entry whose alpha is all 0 predates alpha: its mask counts.
  bool own_alpha = false;
  if (bits == 32)
    for (size_t i = 3; i < colour_bytes && !own_alpha; i += 4) own_alpha = pixels[i] != 0;
  for (int y = 0; y < height; ++y) {
    const auto row = static_cast<size_t>(height - 1 - y);  // stored bottom-up
    for (int x = 0; x < width; ++x) {
      const auto column = static_cast<size_t>(x);
      uint32_t alpha = 0;
      if (own_alpha)
        alpha = pixels[row * RowBytes(width, 32) + column * 4 + 3];
      else
        alpha = (mask[row * mask_row + column / 8] >> (7 - column % 8) & 1) ? 0 : 0xFF;
      icon.argb[PixelIndex(x, y, width)] = alpha << 24 | colours.At(x, y);
    }
  }
  return icon;
}

}  // namespace

std::vector<IconPicture> DecodeIco(std::span<const uint8_t> bytes) {
  const ByteReader in(bytes);
  if (in.U16(0) != 0 || in.U16(2) != 1) ThrowInvalidBitmap();
  const uint16_t count = in.U16(4);
  std::vector<IconPicture> icons;
  for (size_t i = 0; i < count; ++i) {
    const size_t entry = kDirectoryHeader + i * kDirectoryEntry;
    const uint32_t size = in.U32(entry + 8);
    const uint32_t offset = in.U32(entry + 12);
    if (offset > bytes.size() || size > bytes.size() - offset) ThrowInvalidBitmap();
    const std::span<const uint8_t> data = bytes.subspan(offset, size);
    static constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G'};
    if (data.size() >= 4 && std::memcmp(data.data(), kPngSignature, 4) == 0) continue;
    icons.push_back(DecodeEntry(data));
  }
  return icons;
}

}  // namespace ui
