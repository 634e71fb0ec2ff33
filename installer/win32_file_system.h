// The installer's FileSystem on Windows: each call maps onto one Win32 service
// (wide-character API; names converted from UTF-8 at this boundary). Built
// only for the Windows targets.
#pragma once
#include "installer/install_plan.h"

namespace tavrel {

class Win32FileSystem final : public FileSystem {
 public:
  std::optional<std::string> WindowsDirectory() override;
  bool FolderExists(const std::string& path) override;
  void CreateFolders(const std::string& path) override;
  bool Copy(const std::string& from, const std::string& to, bool fail_if_exists) override;
  void OpenDocument(const std::string& path) override;
};

// The running program's own full file name, as the system reports it.
std::string OwnExeFileName();

}  // namespace tavrel
