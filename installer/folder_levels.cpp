// Splitting a Windows path into the folders that must exist, outermost first.
#include "installer/folder_levels.h"

namespace tavrel {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDriveAt(std::string_view path, size_t at) {
  if (path.size() < at + 2 || path[at + 1] != ':') return false;
  const char c = path[at];
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Index of the first character after the parts of the path that are no folder
// of their own and cannot be created.
size_t RootEnd(std::string_view path) {
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    if (path.size() >= 4 && (path[2] == '?' || path[2] == '.') && IsSeparator(path[3])) {
      return IsDriveAt(path, 4) ? 6 : 4;
    }
    // A share: "\\server\share".
    size_t at = 2;
    for (int part = 0; part < 2 && at < path.size(); ++part) {
      while (at < path.size() && !IsSeparator(path[at])) ++at;
      if (part == 0 && at < path.size()) ++at;
    }
    return at;
  }
  return IsDriveAt(path, 0) ? 2 : 0;
}

}  // namespace

std::vector<std::string> FolderLevels(std::string_view path) {
  std::vector<std::string> levels;
  size_t part_start = RootEnd(path);
  for (size_t i = part_start; i <= path.size(); ++i) {
    if (i < path.size() && !IsSeparator(path[i])) continue;
    if (i > part_start) levels.emplace_back(path.substr(0, i));
    part_start = i + 1;
  }
  return levels;
}

}  // namespace tavrel
