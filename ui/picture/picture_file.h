// Decoding pictures, and loading a picture file chosen by its extension.
// Every failure raises ui::Error with the system's own text:
//   file missing or unreadable   EFOpenError      "ファイル %s は開けません" (name as given)
//   a ".bmp" that is not valid   EInvalidGraphic  "ビットマップイメージが不正です"
//   libjpeg rejects a ".jpg"     EJPEG            "JPEG エラー #%d" (libjpeg's message number)
// A header that asks for more than the scene can ever show (over 8192 pixels a
// side, or more pixels than an 8K screen's 7680 x 4320) is rejected with its
// format's error before anything is allocated.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "ui/picture/bitmap.h"

namespace ui {

Bitmap DecodeJpeg(std::span<const uint8_t> bytes);
// A JPEG checked by decoding it all through (it raises what DecodeJpeg would)
// and kept as its bytes, for drawing row by row (DecodeJpegRows).
Bitmap KeepJpegEncoded(std::vector<uint8_t> bytes);
// Rows [first, last) of such a picture, each handed to `take` in turn; the
// rows above `first` are skipped, not turned into pixels.
void DecodeJpegRows(const Bitmap& picture, int first, int last,
                    const std::function<void(int y, const uint32_t* row)>& take);
// The picture with its pixels, decoding a kept JPEG.
Bitmap DecodedPixels(const Bitmap& picture);
// 1, 4, 8, 24 and 32 bits per pixel, palettes, bottom-up and top-down rows.
Bitmap DecodeBmp(std::span<const uint8_t> bytes);

// ".jpg"/".jpeg" and ".bmp", case-insensitive; any other extension raises
// EInvalidGraphic "不明な拡張子 (%s) のピクチャファイルです". Reads the file through
// ReadWholeFile, so a Windows-style name works on every platform.
Bitmap LoadPictureFile(const std::string& file_name);

// The same, but a JPEG is checked and kept as its bytes (KeepJpegEncoded):
// for a large opaque picture that is drawn whole now and then.
Bitmap LoadPictureFileKeptEncoded(const std::string& file_name);

// The same, from bytes already in memory (the pictures built into the program).
Bitmap DecodePicture(std::span<const uint8_t> bytes, const std::string& extension);

}  // namespace ui
