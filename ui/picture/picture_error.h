// What a picture that would not load raises: the system's own text as the
// message (what the Windows programs show), and why in parts, so that a
// program can say it in its own words and name the file.
#pragma once
#include <string>

#include "ui/error.h"
#include "ui/platform/file_io.h"

namespace ui {

enum class PictureFault {
  kUnknownExtension,  // detail: the extension as written
  kUnreadable,        // file: why the file could not be read
  kEmpty,             // the file holds no bytes
  kInvalidBitmap,
  kJpeg,              // number: libjpeg's message number
};

class PictureError : public Error {
 public:
  PictureError(std::string class_name, const std::string& message, PictureFault fault, int number = 0)
      : Error(std::move(class_name), message), fault_(fault), number_(number) {}

  PictureFault fault() const { return fault_; }
  int number() const { return number_; }
  // The file as named to the loader; empty for pictures decoded from memory.
  const std::string& file() const { return file_; }
  const FileFailure& file_failure() const { return file_failure_; }
  const std::string& detail() const { return detail_; }

  PictureError& WithFile(std::string file) {
    file_ = std::move(file);
    return *this;
  }
  PictureError& WithFileFailure(const FileFailure& failure) {
    file_failure_ = failure;
    return *this;
  }
  PictureError& WithDetail(std::string detail) {
    detail_ = std::move(detail);
    return *this;
  }

 private:
  PictureFault fault_;
  int number_;
  std::string file_;
  FileFailure file_failure_;
  std::string detail_;
};

}  // namespace ui
