// The installer's FileSystem on a POSIX folder tree, for tests: "\" in a name
// is read as "/", the Windows folder is any folder chosen by the caller, and
// opening a document is only recorded, never carried out.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "installer/install_plan.h"

namespace tavrel {

class PosixFileSystem final : public FileSystem {
 public:
  // windows_dir is what WindowsDirectory reports; none stands for a system
  // that cannot report its Windows folder.
  explicit PosixFileSystem(std::optional<std::string> windows_dir);

  std::optional<std::string> WindowsDirectory() override;
  bool FolderExists(const std::string& path) override;
  void CreateFolders(const std::string& path) override;
  bool Copy(const std::string& from, const std::string& to, bool fail_if_exists) override;
  void OpenDocument(const std::string& path) override;

  // Every document asked to open, in order, with its name as given.
  const std::vector<std::string>& opened_documents() const { return opened_documents_; }

 private:
  // A name as this tree spells it.
  static std::filesystem::path PosixPath(const std::string& path);

  std::optional<std::string> windows_dir_;
  std::vector<std::string> opened_documents_;
};

}  // namespace tavrel
