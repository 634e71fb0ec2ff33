// The installer's copy plan: names built from the fixed entries of the
// distribution folder and the Windows folder, and the install steps in order.
#include "installer/install_plan.h"

namespace tavrel {
namespace {

std::string Join(std::string_view head, std::string_view tail) {
  std::string s(head);
  s.append(tail);
  return s;
}

std::string Join(std::string_view head, std::string_view middle, std::string_view tail) {
  std::string s = Join(head, middle);
  s.append(tail);
  return s;
}

}  // namespace

std::string SrcDirFromExeName(std::string_view exe_file_name) {
  // UTF-8 never uses the bytes of "\" or "/" inside a multi-byte character, so
  // a Japanese folder name cannot hide a false separator.
  const size_t last = exe_file_name.find_last_of("\\/");
  if (last == std::string_view::npos) return std::string();
  return std::string(exe_file_name.substr(0, last + 1));
}

std::string SourceScreensaver(const std::string& src_dir) { return Join(src_dir, "タブレル.scr"); }

std::string SourceDataFile(const std::string& src_dir, std::string_view file_name) {
  return Join(src_dir, "TavrelData\\", file_name);
}

std::string SourceReadMe(const std::string& src_dir) { return Join(src_dir, "ReadMe.txt"); }

// The Windows folder is used as the system reports it, without a separator at
// its end, so every name appended to it begins with one.
std::string InstalledDataFolder(const std::string& windows_dir) {
  return Join(windows_dir, "\\TavrelData");
}

std::string InstalledDataFile(const std::string& windows_dir, std::string_view file_name) {
  return Join(windows_dir, "\\TavrelData\\", file_name);
}

std::string InstalledScreensaver(const std::string& windows_dir) {
  return Join(windows_dir, "\\タブレル.scr");
}

InstallOutcome RunInstall(FileSystem& fs, const std::string& src_dir) {
  const std::optional<std::string> windows_dir = fs.WindowsDirectory();
  if (!windows_dir) return InstallOutcome::kFailed;
  const std::string& w = *windows_dir;

  const std::string data_folder = InstalledDataFolder(w);
  if (!fs.FolderExists(data_folder)) fs.CreateFolders(data_folder);

  // The user's own pictures of an earlier install are never replaced; a
  // picture that fails to copy is no reason to stop.
  for (std::string_view name : kDataFileNames) {
    fs.Copy(SourceDataFile(src_dir, name), InstalledDataFile(w, name), /*fail_if_exists=*/true);
  }

  const bool copied =
      fs.Copy(SourceScreensaver(src_dir), InstalledScreensaver(w), /*fail_if_exists=*/false);
  return copied ? InstallOutcome::kInstalled : InstallOutcome::kFailed;
}

const char* InstallMessage(InstallOutcome outcome) {
  return outcome == InstallOutcome::kInstalled ? kInstalledMessage : kInstallFailedMessage;
}

void FinishInstall(FileSystem& fs, const std::string& src_dir, InstallOutcome outcome) {
  if (outcome == InstallOutcome::kInstalled) fs.OpenDocument(SourceReadMe(src_dir));
}

}  // namespace tavrel
