// The installer's FileSystem on a POSIX folder tree, for tests.
#include "installer/posix_file_system.h"

#include <system_error>

namespace tavrel {

PosixFileSystem::PosixFileSystem(std::optional<std::string> windows_dir)
    : windows_dir_(std::move(windows_dir)) {}

std::filesystem::path PosixFileSystem::PosixPath(const std::string& path) {
  std::string s = path;
  for (char& c : s) {
    if (c == '\\') c = '/';
  }
  return std::filesystem::path(s);
}

std::optional<std::string> PosixFileSystem::WindowsDirectory() { return windows_dir_; }

bool PosixFileSystem::FolderExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(PosixPath(path), ec);
}

void PosixFileSystem::CreateFolders(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(PosixPath(path), ec);
}

bool PosixFileSystem::Copy(const std::string& from, const std::string& to, bool fail_if_exists) {
  std::error_code ec;
  const auto options = fail_if_exists ? std::filesystem::copy_options::none
                                      : std::filesystem::copy_options::overwrite_existing;
  // copy_file reports an existing target under copy_options::none as an error.
  return std::filesystem::copy_file(PosixPath(from), PosixPath(to), options, ec) && !ec;
}

void PosixFileSystem::OpenDocument(const std::string& path) { opened_documents_.push_back(path); }

}  // namespace tavrel
