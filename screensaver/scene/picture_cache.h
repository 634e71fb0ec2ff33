// Pictures kept by file, for a program that loads the same few files again
// and again (the building pictures at every switch of scene, the person
// pictures at every arrival): a file whose stamp (where it lives, its size,
// its time) is what it was when it was decoded is not read or decoded again.
// A file that changed, went away or is not a regular file takes the normal
// path, errors included; a load that fails keeps nothing.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "ui/platform/file_io.h"
#include "ui/widgets/image.h"

namespace tavrel {

class PictureCache {
 public:
  using StampOf = std::function<std::optional<ui::FileStamp>(const std::string& file)>;
  using Load = std::function<ui::Picture(const std::string& file)>;

  PictureCache(StampOf stamp_of, Load load) : stamp_of_(std::move(stamp_of)), load_(std::move(load)) {}

  ui::Picture Get(const std::string& file);

 private:
  struct Kept {
    ui::FileStamp stamp;
    ui::Picture picture;
  };
  StampOf stamp_of_;
  Load load_;
  std::map<std::string, Kept> kept_;
};

}  // namespace tavrel
