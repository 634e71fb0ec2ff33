// Choosing a decoder by the file name's extension, and loading a picture file.
#include <algorithm>

#include "ui/picture/picture_file.h"
#include "ui/picture/picture_error.h"
#include "ui/platform/file_io.h"

namespace ui {
namespace {

// The extension with its dot, as written; empty when the last name has none.
std::string ExtensionOf(const std::string& file_name) {
  const size_t dot = file_name.find_last_of('.');
  const size_t separator = file_name.find_last_of("/\\");
  if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) return {};
  return file_name.substr(dot);
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return text;
}

enum class Format { kJpeg, kBmp };

// An extension is accepted with or without its dot, in either case.
Format FormatOf(const std::string& extension) {
  std::string name = Lower(extension);
  if (!name.empty() && name[0] == '.') name.erase(0, 1);
  if (name == "jpg" || name == "jpeg") return Format::kJpeg;
  if (name == "bmp") return Format::kBmp;
  std::string text = "不明な拡張子 (";
  text.append(extension).append(") のピクチャファイルです");
  throw PictureError("EInvalidGraphic", text, PictureFault::kUnknownExtension).WithDetail(extension);
}

Bitmap Decode(std::span<const uint8_t> bytes, Format format) {
  return format == Format::kJpeg ? DecodeJpeg(bytes) : DecodeBmp(bytes);
}

}  // namespace

Bitmap DecodePicture(std::span<const uint8_t> bytes, const std::string& extension) {
  return Decode(bytes, FormatOf(extension));
}

namespace {

Bitmap Load(const std::string& file_name, bool keep_jpeg_encoded) {
  try {
    const Format format = FormatOf(ExtensionOf(file_name));  // the reader is chosen before the file is opened
    FileFailure why;
    std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(file_name, &why);
    if (!bytes) {
      std::string text = "ファイル ";
      text.append(file_name).append(" は開けません");
      throw PictureError("EFOpenError", text, PictureFault::kUnreadable).WithFileFailure(why);
    }
    if (bytes->empty()) {
      // Decoded all the same: the system's text is the decoder's.
      try {
        return Decode(*bytes, format);
      } catch (const PictureError& e) {
        throw PictureError(e.class_name(), e.what(), PictureFault::kEmpty, e.number());
      }
    }
    if (keep_jpeg_encoded && format == Format::kJpeg) return KeepJpegEncoded(std::move(*bytes));
    return Decode(*bytes, format);
  } catch (PictureError& e) {
    throw e.WithFile(file_name);
  }
}

}  // namespace

Bitmap LoadPictureFile(const std::string& file_name) { return Load(file_name, false); }

Bitmap LoadPictureFileKeptEncoded(const std::string& file_name) { return Load(file_name, true); }

}  // namespace ui
