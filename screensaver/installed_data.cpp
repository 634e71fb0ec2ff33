#include "screensaver/installed_data.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>

namespace tavrel {

namespace {

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

std::vector<std::string> DataFolderCandidates(const std::string& program_path) {
  std::filesystem::path dir = std::filesystem::path(program_path).parent_path();
  if (dir.empty()) dir = ".";
  std::vector<std::string> out;
  for (const char* tail : {"TavrelData", "../share/tavrel/TavrelData", "../../share/tavrel/TavrelData"})
    out.push_back(WithSlash((dir / tail).lexically_normal().string()));
  return out;
}

std::string FindDataFolder(const std::string& given, const std::string& program_path,
                           const std::function<bool(const std::string&)>& is_folder) {
  if (!given.empty()) return WithSlash(given);
  const std::vector<std::string> candidates = DataFolderCandidates(program_path);
  for (const std::string& c : candidates)
    if (is_folder(c)) return c;
  return candidates.front();
}

int FolderError(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return errno;
  if (!S_ISDIR(st.st_mode)) return ENOTDIR;
  return access(path.c_str(), R_OK | X_OK) == 0 ? 0 : errno;
}

}  // namespace tavrel
