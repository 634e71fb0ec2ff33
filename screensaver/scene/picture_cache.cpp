#include "screensaver/scene/picture_cache.h"

namespace tavrel {

ui::Picture PictureCache::Get(const std::string& file) {
  // Stamped before it is read: a file written meanwhile is read again next time.
  const std::optional<ui::FileStamp> stamp = stamp_of_(file);
  if (stamp) {
    auto it = kept_.find(file);
    if (it != kept_.end() && it->second.stamp == *stamp) return it->second.picture;
  }
  kept_.erase(file);
  ui::Picture picture = load_(file);
  if (stamp) kept_[file] = {*stamp, picture};
  return picture;
}

}  // namespace tavrel
