// The installer's copy plan: the distribution folder (SrcDir), the texts the
// window shows, and the install steps of ButtonInstClick in their fixed order,
// run through the FileSystem interface so that they can run on a temporary
// folder tree as well as on Windows.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tavrel {

// Texts of the installer, UTF-8; "\r" is the line break of the label and the
// message box (a carriage return alone).
inline constexpr char kInstallerTitle[] = "タブレルセットアップ";
inline constexpr char kInstallerCaption[] = "タブレルのインストール";
inline constexpr char kInstallerLabelText[] =
    "タブレルのインストールを開始します。\r「インストール」ボタンを押してください。";
inline constexpr char kInstallButtonCaption[] = "インストール";
inline constexpr char kCancelButtonCaption[] = "キャンセル";
inline constexpr char kInstalledMessage[] =
    "タブレルをインストールしました。\r"
    "「コントロールパネル」－「画面」－「スクリーンセーバー」で\r"
    "「タブレル」 を設定してください。";
inline constexpr char kInstallFailedMessage[] = "タブレルのインストールに失敗しました。";

// What the installer needs from the system. Paths are UTF-8 with "\" as the
// separator; an implementation may map them to its own form. (The copy is
// not called CopyFile: <windows.h> makes that name a macro, which would rename
// the method in some files and not in others.)
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The Windows folder as the system reports it; empty when it cannot.
  virtual std::optional<std::string> WindowsDirectory() = 0;
  virtual bool FolderExists(const std::string& path) = 0;
  // Creates the folder and every missing parent; failures are not reported.
  virtual void CreateFolders(const std::string& path) = 0;
  // With fail_if_exists an existing target makes the copy fail; otherwise it
  // is replaced. True when the target now holds the source's bytes.
  virtual bool Copy(const std::string& from, const std::string& to, bool fail_if_exists) = 0;
  // The shell's default verb on a document; whatever happens is not reported.
  virtual void OpenDocument(const std::string& path) = 0;
};

// The folder of the installer's own file, with its separator: everything up to
// and including the last "\" (or "/"). "C:\TavrelSetUp.exe" gives "C:\"; a
// name without any separator gives an empty folder (the current one).
std::string SrcDirFromExeName(std::string_view exe_file_name);

// The file names of the distribution folder and of the Windows folder.
std::string SourceScreensaver(const std::string& src_dir);
std::string SourceDataFile(const std::string& src_dir, std::string_view file_name);
std::string SourceReadMe(const std::string& src_dir);
std::string InstalledDataFolder(const std::string& windows_dir);
std::string InstalledDataFile(const std::string& windows_dir, std::string_view file_name);
std::string InstalledScreensaver(const std::string& windows_dir);

// The six data files, in the order they are copied.
inline constexpr std::string_view kDataFileNames[] = {
    "Billding1.jpg", "Billding2.jpg", "Hito0.bmp", "Hito1.bmp", "Hito2.bmp", "Hito3.bmp"};

enum class InstallOutcome {
  kInstalled,  // the screensaver was copied into the Windows folder
  kFailed,     // it was not, or the system did not report the Windows folder
};

// The copy steps of ButtonInstClick: ask for the Windows folder; create its
// TavrelData when missing; copy the six pictures without replacing any; copy
// the screensaver, replacing it. Only the screensaver's copy decides the
// outcome. When the Windows folder is not reported nothing is touched and the
// install has failed: there is no place to copy to.
InstallOutcome RunInstall(FileSystem& fs, const std::string& src_dir);

// The message the window shows for an outcome.
const char* InstallMessage(InstallOutcome outcome);

// After the message has been dismissed: a successful install opens the
// read-me of the distribution folder; a failed one opens nothing.
void FinishInstall(FileSystem& fs, const std::string& src_dir, InstallOutcome outcome);

}  // namespace tavrel
