// The installer's plan over an in-memory file system: whatever the program's
// own name, the Windows folder and the files already there, every name it
// touches lies under the distribution folder or the Windows folder, pictures
// are never replaced, and the outcome is the screensaver copy's.
#include <map>
#include <set>

#include "fuzz/fuzz_input.h"
#include "installer/folder_levels.h"
#include "installer/install_plan.h"

namespace {

using tavrel_fuzz::FuzzInput;
using tavrel_fuzz::Require;

// The prefix is checked before the cut, so substr cannot start past the end; an empty folder lets
// any name through whole.
std::string Tail(const std::string& name, const std::string& folder, const char* what) {
  Require(name.starts_with(folder), what, name);
  return name.substr(folder.size());
}

bool IsDataFile(std::string_view name) {
  for (std::string_view data : tavrel::kDataFileNames) {
    if (name == data) return true;
  }
  return false;
}

// Stands in for the disk and checks calls as they come. Names are map keys compared byte for byte,
// with no folding of case or of "/" and "\". FolderExists, CreateFolders and Copy dereference
// windows_dir, so it must be set before they are called; RunInstall returns early when it is not.
class MemoryFileSystem final : public tavrel::FileSystem {
 public:
  std::optional<std::string> windows_dir;
  std::string src_dir;
  bool read_only = false;  // every write fails, as in a Windows folder without rights
  std::map<std::string, std::string> files;
  std::set<std::string> folders;
  struct CopyCall {
    std::string from, to;
    bool fail_if_exists;
    bool copied;
  };
  // Refused copies are recorded too, so their count and order can be checked whatever succeeded.
  std::vector<CopyCall> copies;
  std::vector<std::string> opened;
  int calls = 0;

  std::optional<std::string> WindowsDirectory() override {
    ++calls;
    return windows_dir;
  }
  bool FolderExists(const std::string& path) override {
    ++calls;
    Require(path == tavrel::InstalledDataFolder(*windows_dir), "only the data folder is looked for", path);
    return folders.contains(path);
  }
  // For "C:\W\TavrelData" the levels are "C:\W" and then the path itself. With read_only set
  // nothing is added and the caller is not told; the failure shows in the later copies.
  void CreateFolders(const std::string& path) override {
    ++calls;
    Require(path == tavrel::InstalledDataFolder(*windows_dir), "only the data folder is created", path);
    std::string previous;
    for (const std::string& level : tavrel::FolderLevels(path)) {
      Require(path.starts_with(level), "a folder level is a leading part of its path", level);
      Require(level.size() > previous.size(), "folder levels grow outwards in", level);
      previous = level;
      if (!read_only) folders.insert(level);
    }
  }
  bool Copy(const std::string& from, const std::string& to, bool fail_if_exists) override {
    ++calls;
    const std::string from_tail = Tail(from, src_dir, "a source lies in the distribution folder");
    const std::string to_tail = Tail(to, *windows_dir, "a target lies in the Windows folder");
    const bool screensaver = from_tail == "タブレル.scr";
    if (screensaver) {
      Require(to_tail == "\\タブレル.scr", "the screensaver goes into the Windows folder itself", to);
    } else {
      // 11 is the length of "TavrelData\"; testing that prefix first keeps substr from starting
      // past the end of a shorter name.
      Require(from_tail.starts_with("TavrelData\\") && IsDataFile(from_tail.substr(11)),
              "a source is the screensaver or a data file", from);
      Require(to_tail == "\\" + from_tail, "a data file goes into the data folder under its own name", to);
    }
    const size_t parent = to.find_last_of('\\');
    // A copy needs its source, write access, a free target unless it may replace, and a parent
    // folder. When the last "\" stands right after windows_dir, the parent is the Windows folder
    // itself, which counts as there without a lookup.
    bool copied = files.contains(from) && !read_only && !(fail_if_exists && files.contains(to)) &&
                  (parent == windows_dir->size() || folders.contains(to.substr(0, parent)));
    if (copied) files[to] = files[from];
    copies.push_back({from, to, fail_if_exists, copied});
    return copied;
  }
  void OpenDocument(const std::string& path) override {
    ++calls;
    opened.push_back(path);
  }
};

}  // namespace

// In flags, bit 0 gives the system a Windows folder, whose name may still be empty, bit 1 makes
// writes fail and bit 2 has the data folder there beforehand.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  const uint8_t flags = in.Byte();
  const std::string exe = in.Text(48);
  MemoryFileSystem fs;
  if (flags & 1) fs.windows_dir = in.Text(32);
  fs.read_only = flags & 2;
  fs.src_dir = tavrel::SrcDirFromExeName(exe);
  // Together these three checks leave one possible result: "C:\a/b.exe" gives "C:\a/", and a name
  // without separators gives an empty folder.
  Require(exe.starts_with(fs.src_dir), "the distribution folder leads the program's name", exe);
  Require(fs.src_dir.empty() || fs.src_dir.back() == '\\' || fs.src_dir.back() == '/',
          "the distribution folder ends in its separator", fs.src_dir);
  Require(exe.substr(fs.src_dir.size()).find_first_of("\\/") == std::string::npos,
          "the distribution folder is cut at the last separator", exe);

  // What the distribution folder holds and what an earlier install left behind.
  const uint16_t present = in.U16();
  // Advances whether or not a file is placed, so a bit keeps its meaning: 0 the new screensaver, 1
  // to 6 the new pictures, 7 the old screensaver, 8 to 13 the old pictures.
  int bit = 0;
  auto place = [&](const std::string& name, const char* content) {
    if (present >> bit++ & 1) fs.files[name] = content;
  };
  place(tavrel::SourceScreensaver(fs.src_dir), "new screensaver");
  for (std::string_view name : tavrel::kDataFileNames) place(tavrel::SourceDataFile(fs.src_dir, name), "new picture");
  if (fs.windows_dir) {
    if (flags & 4) fs.folders.insert(tavrel::InstalledDataFolder(*fs.windows_dir));
    place(tavrel::InstalledScreensaver(*fs.windows_dir), "old screensaver");
    for (std::string_view name : tavrel::kDataFileNames) {
      place(tavrel::InstalledDataFile(*fs.windows_dir, name), "old picture");
    }
  }
  // Taken after the last place call and before the install. If the program lies in the Windows
  // folder, source and target can be the same name, and the content placed last is what must stay.
  const std::map<std::string, std::string> before = fs.files;

  const tavrel::InstallOutcome outcome = tavrel::RunInstall(fs, fs.src_dir);
  // The one call allowed is the question for the Windows folder. This is checked before
  // FinishInstall, which may add a call of its own.
  if (!fs.windows_dir) {
    Require(outcome == tavrel::InstallOutcome::kFailed && fs.calls == 1,
            "without a Windows folder nothing is touched and the install fails");
  } else {
    // Comes first because the indexes and back() below rely on these entries.
    Require(fs.copies.size() == 7, "six pictures and the screensaver are copied");
    for (size_t i = 0; i < 6; ++i) {
      Require(fs.copies[i].from == tavrel::SourceDataFile(fs.src_dir, tavrel::kDataFileNames[i]),
              "the pictures are copied first, in their order", fs.copies[i].from);
      Require(fs.copies[i].fail_if_exists, "a picture copy never replaces", fs.copies[i].to);
      const auto old = before.find(fs.copies[i].to);
      if (old != before.end()) Require(fs.files[old->first] == old->second, "an installed picture stays", old->first);
    }
    const MemoryFileSystem::CopyCall& last = fs.copies.back();
    Require(last.from == tavrel::SourceScreensaver(fs.src_dir) && !last.fail_if_exists,
            "the screensaver is copied last, replacing");
    // Pictures have no say: with all six refused and the screensaver copied the outcome is
    // kInstalled, and the other way round it is kFailed.
    Require((outcome == tavrel::InstallOutcome::kInstalled) == last.copied, "the outcome is the screensaver copy's");
  }
  Require(std::string_view(tavrel::InstallMessage(outcome)) ==
              (outcome == tavrel::InstallOutcome::kInstalled ? tavrel::kInstalledMessage
                                                             : tavrel::kInstallFailedMessage),
          "the message follows the outcome");
  tavrel::FinishInstall(fs, fs.src_dir, outcome);
  // The whole list is compared, so a document opened earlier, during RunInstall, would show here
  // too.
  if (outcome == tavrel::InstallOutcome::kInstalled) {
    Require(fs.opened == std::vector<std::string>{tavrel::SourceReadMe(fs.src_dir)},
            "an install opens the distribution folder's read-me");
  } else {
    Require(fs.opened.empty(), "a failed install opens nothing");
  }
  return 0;
}
