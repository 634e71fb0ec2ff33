#include "screensaver/scene/data_dir.h"

namespace tavrel {

namespace {

// Windows takes "/" between folders as well as "\"; the headless runs on Linux
// see only "/".
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

std::string DataDirFromProgramPath(std::string_view program_path) {
  // UTF-8 never has "\", "/" or ":" inside a multi-byte character, so a byte
  // scan finds only real separators.
  size_t cut = 0;
  for (size_t i = 0; i < program_path.size(); ++i) {
    const char c = program_path[i];
    if (IsSeparator(c) || c == ':') cut = i + 1;
  }
  std::string dir(program_path.substr(0, cut));
  if (dir.size() >= 2 && IsSeparator(dir.back())) {
    const char before = dir[dir.size() - 2];
    if (before != ':' && !IsSeparator(before)) dir.pop_back();
  }
  if (dir.empty() || !IsSeparator(dir.back())) dir.push_back('\\');
  return dir;
}

}  // namespace tavrel
