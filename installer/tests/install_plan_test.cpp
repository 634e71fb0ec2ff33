// The install steps on a temporary folder tree with a fake Windows folder, and
// their exact order and names against a scripted file system.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "installer/install_plan.h"
#include "installer/posix_file_system.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// What a distribution folder holds; each file's content names its origin so
// that a copy can be told from a file that was already there.
struct Distribution {
  bool screensaver = true;
  bool data_folder = true;
  bool read_me = true;
};

class InstallTree : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tavrel-install-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    windows_ = root_ / "Windows";
    fs::create_directories(windows_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // Fills a distribution folder under the tree and returns its SrcDir, spelled
  // as the installer sees it: with "\" separators and one at the end.
  std::string MakeDistribution(const std::string& folder, const Distribution& d) {
    const fs::path dir = root_ / folder;
    fs::create_directories(dir);
    WriteText(dir / "TavrelSetUp.exe", "installer");
    if (d.screensaver) WriteText(dir / "タブレル.scr", "new screensaver");
    if (d.data_folder) {
      for (std::string_view name : kDataFileNames) {
        WriteText(dir / "TavrelData" / name, "new " + std::string(name));
      }
    }
    if (d.read_me) WriteText(dir / "ReadMe.txt", "read me");
    std::string src_dir = dir.string();
    for (char& c : src_dir) {
      if (c == '/') c = '\\';
    }
    return SrcDirFromExeName(src_dir + "\\TavrelSetUp.exe");
  }

  // The fake Windows folder as the system would report it.
  std::string WindowsDir() const { return windows_.string(); }

  // Every file below the fake Windows folder with its content.
  std::map<std::string, std::string> InstalledFiles() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(windows_)) {
      if (entry.is_regular_file()) {
        files[fs::relative(entry.path(), windows_).string()] = ReadText(entry.path());
      }
    }
    return files;
  }

  static std::map<std::string, std::string> NewPictures() {
    std::map<std::string, std::string> files;
    for (std::string_view name : kDataFileNames) {
      files["TavrelData/" + std::string(name)] = "new " + std::string(name);
    }
    return files;
  }

  fs::path root_;
  fs::path windows_;
};

TEST_F(InstallTree, OutcomeFollowsTheScreensaverCopyWhateverElseIsMissing) {
  struct Case {
    const char* name;
    Distribution dist;
    InstallOutcome outcome;
    bool pictures_arrive;
    bool screensaver_arrives;
  };
  const Case cases[] = {
      {"complete", {}, InstallOutcome::kInstalled, true, true},
      {"no TavrelData", {.data_folder = false}, InstallOutcome::kInstalled, false, true},
      {"no screensaver", {.screensaver = false}, InstallOutcome::kFailed, true, false},
      {"no read-me", {.read_me = false}, InstallOutcome::kInstalled, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(windows_);
    fs::create_directories(windows_);
    const std::string src_dir = MakeDistribution(std::string("dist ") + c.name, c.dist);
    PosixFileSystem files(WindowsDir());

    const InstallOutcome outcome = RunInstall(files, src_dir);
    EXPECT_EQ(outcome, c.outcome);
    // The data folder is made even when nothing arrives in it.
    EXPECT_TRUE(fs::is_directory(windows_ / "TavrelData"));
    std::map<std::string, std::string> expected;
    if (c.pictures_arrive) expected = NewPictures();
    if (c.screensaver_arrives) expected["タブレル.scr"] = "new screensaver";
    EXPECT_EQ(InstalledFiles(), expected);

    FinishInstall(files, src_dir, outcome);
    // A missing read-me is still asked for: the shell finds nothing to open.
    const std::vector<std::string> opened =
        c.outcome == InstallOutcome::kInstalled ? std::vector<std::string>{src_dir + "ReadMe.txt"}
                                                : std::vector<std::string>{};
    EXPECT_EQ(files.opened_documents(), opened);
  }
}

TEST_F(InstallTree, OverAnEarlierInstallTheScreensaverIsReplacedAndPicturesKept) {
  // An earlier install left a screensaver and some pictures, one of them the
  // user's own; the distribution's pictures all differ from them.
  WriteText(windows_ / "タブレル.scr", "old screensaver");
  WriteText(windows_ / "TavrelData" / "Billding1.jpg", "my own photo");
  WriteText(windows_ / "TavrelData" / "Hito2.bmp", "old Hito2.bmp");
  const std::string src_dir = MakeDistribution("dist", {});
  PosixFileSystem files(WindowsDir());

  EXPECT_EQ(RunInstall(files, src_dir), InstallOutcome::kInstalled);

  std::map<std::string, std::string> expected = NewPictures();
  expected["TavrelData/Billding1.jpg"] = "my own photo";
  expected["TavrelData/Hito2.bmp"] = "old Hito2.bmp";
  expected["タブレル.scr"] = "new screensaver";
  EXPECT_EQ(InstalledFiles(), expected);
}

TEST_F(InstallTree, ScreensaverThatCannotBeReplacedFailsAndKeepsWhatWasCopied) {
  // A folder where the screensaver should go stands for a target that cannot
  // be written (in use, no rights): nothing is undone.
  fs::create_directories(windows_ / "タブレル.scr");
  const std::string src_dir = MakeDistribution("dist", {});
  PosixFileSystem files(WindowsDir());

  const InstallOutcome outcome = RunInstall(files, src_dir);
  EXPECT_EQ(outcome, InstallOutcome::kFailed);
  EXPECT_EQ(InstalledFiles(), NewPictures());
  FinishInstall(files, src_dir, outcome);
  EXPECT_TRUE(files.opened_documents().empty());
}

TEST_F(InstallTree, DistributionFolderNamesWithSpacesAndJapaneseWork) {
  // "表" and "ソ" carry a "\" byte in Shift-JIS; in UTF-8 they cannot cut a name.
  for (const char* folder : {"Program Files/Tavrel Setup", "タブレル 表示/ソフト", "a b"}) {
    SCOPED_TRACE(folder);
    fs::remove_all(windows_);
    fs::create_directories(windows_);
    const std::string src_dir = MakeDistribution(folder, {});
    PosixFileSystem files(WindowsDir());

    EXPECT_EQ(RunInstall(files, src_dir), InstallOutcome::kInstalled);
    std::map<std::string, std::string> expected = NewPictures();
    expected["タブレル.scr"] = "new screensaver";
    EXPECT_EQ(InstalledFiles(), expected);
  }
}

TEST_F(InstallTree, UnreportedWindowsFolderFailsWithoutTouchingAnything) {
  const std::string src_dir = MakeDistribution("dist", {});
  PosixFileSystem files(std::nullopt);

  const InstallOutcome outcome = RunInstall(files, src_dir);
  EXPECT_EQ(outcome, InstallOutcome::kFailed);
  EXPECT_STREQ(InstallMessage(outcome), kInstallFailedMessage);
  FinishInstall(files, src_dir, outcome);
  EXPECT_TRUE(files.opened_documents().empty());
  EXPECT_TRUE(InstalledFiles().empty());
  EXPECT_FALSE(fs::exists(windows_ / "TavrelData"));
}

// Answers from a script and records every call as one line.
class ScriptedFileSystem final : public FileSystem {
 public:
  std::optional<std::string> windows_dir;
  std::set<std::string> folders;          // FolderExists answers true for these
  std::set<std::string> failing_copies;   // Copy answers false for these targets
  std::vector<std::string> calls;

  std::optional<std::string> WindowsDirectory() override {
    calls.push_back("WindowsDirectory");
    return windows_dir;
  }
  bool FolderExists(const std::string& path) override {
    calls.push_back("FolderExists " + path);
    return folders.count(path) > 0;
  }
  void CreateFolders(const std::string& path) override { calls.push_back("CreateFolders " + path); }
  bool Copy(const std::string& from, const std::string& to, bool fail_if_exists) override {
    std::string call = "Copy ";
    call.append(from).append(" -> ").append(to).append(fail_if_exists ? " keep" : " replace");
    calls.push_back(call);
    return failing_copies.count(to) == 0;
  }
  void OpenDocument(const std::string& path) override { calls.push_back("OpenDocument " + path); }
};

std::vector<std::string> PictureCopies(const std::string& src, const std::string& w) {
  std::vector<std::string> calls;
  for (const char* n : {"Billding1.jpg", "Billding2.jpg", "Hito0.bmp", "Hito1.bmp", "Hito2.bmp",
                        "Hito3.bmp"}) {
    std::string call = "Copy ";
    call.append(src).append("TavrelData\\").append(n).append(" -> ");
    call.append(w).append("\\TavrelData\\").append(n).append(" keep");
    calls.push_back(call);
  }
  return calls;
}

TEST(InstallOrder, StepsRunInTheirFixedOrderWithNamesFromTheFixedEntries) {
  struct Case {
    const char* name;
    std::string src_dir;
    std::string windows_dir;
    bool data_folder_exists;
    bool screensaver_copy_fails;
  };
  const Case cases[] = {
      {"fresh, from a drive root", "D:\\", "C:\\WINDOWS", false, false},
      {"over an earlier install", "C:\\Users\\太郎\\Desktop\\タブレル 1.0\\", "C:\\Windows", true,
       false},
      {"screensaver copy fails", "E:\\dist\\", "C:\\Windows", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string& w = c.windows_dir;
    ScriptedFileSystem files;
    files.windows_dir = w;
    if (c.data_folder_exists) files.folders.insert(w + "\\TavrelData");
    if (c.screensaver_copy_fails) files.failing_copies.insert(w + "\\タブレル.scr");

    const InstallOutcome outcome = RunInstall(files, c.src_dir);
    FinishInstall(files, c.src_dir, outcome);

    std::vector<std::string> expected = {"WindowsDirectory", "FolderExists " + w + "\\TavrelData"};
    if (!c.data_folder_exists) expected.push_back("CreateFolders " + w + "\\TavrelData");
    for (const std::string& call : PictureCopies(c.src_dir, w)) expected.push_back(call);
    std::string scr = "Copy ";
    scr.append(c.src_dir).append("タブレル.scr -> ").append(w).append("\\タブレル.scr replace");
    expected.push_back(scr);
    if (!c.screensaver_copy_fails) expected.push_back("OpenDocument " + c.src_dir + "ReadMe.txt");
    EXPECT_EQ(files.calls, expected);
    EXPECT_EQ(outcome,
              c.screensaver_copy_fails ? InstallOutcome::kFailed : InstallOutcome::kInstalled);
  }
}

TEST(InstallOrder, FailedPictureCopiesNeitherStopNorDecide) {
  ScriptedFileSystem files;
  files.windows_dir = "C:\\Windows";
  for (std::string_view n : kDataFileNames) {
    files.failing_copies.insert("C:\\Windows\\TavrelData\\" + std::string(n));
  }
  EXPECT_EQ(RunInstall(files, "C:\\dist\\"), InstallOutcome::kInstalled);
  // Folder check, folder creation, six pictures, then the screensaver all the same.
  ASSERT_EQ(files.calls.size(), 10u);
  EXPECT_EQ(files.calls.back(),
            "Copy C:\\dist\\タブレル.scr -> C:\\Windows\\タブレル.scr replace");
}

TEST(InstallOrder, UnreportedWindowsFolderAsksNothingMore) {
  ScriptedFileSystem files;
  EXPECT_EQ(RunInstall(files, "C:\\dist\\"), InstallOutcome::kFailed);
  FinishInstall(files, "C:\\dist\\", InstallOutcome::kFailed);
  EXPECT_EQ(files.calls, std::vector<std::string>{"WindowsDirectory"});
}

TEST(InstallMessage, EachOutcomeHasItsText) {
  EXPECT_STREQ(InstallMessage(InstallOutcome::kInstalled), kInstalledMessage);
  EXPECT_STREQ(InstallMessage(InstallOutcome::kFailed), kInstallFailedMessage);
}

TEST(SrcDirFromExeName, CutsAfterTheLastSeparator) {
  struct Case { const char* exe; const char* src_dir; };
  const Case cases[] = {
      {"C:\\Program Files\\タブレル\\TavrelSetUp.exe", "C:\\Program Files\\タブレル\\"},
      {"C:\\TavrelSetUp.exe", "C:\\"},
      {"D:\\表示\\ソフト\\TavrelSetUp.exe", "D:\\表示\\ソフト\\"},
      {"\\\\server\\share\\TavrelSetUp.exe", "\\\\server\\share\\"},
      {"C:/dist/TavrelSetUp.exe", "C:/dist/"},
      {"C:\\a/b\\TavrelSetUp.exe", "C:\\a/b\\"},
      {"C:\\x/TavrelSetUp.exe", "C:\\x/"},
      {"TavrelSetUp.exe", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SrcDirFromExeName(c.exe), c.src_dir) << c.exe;
}

}  // namespace
}  // namespace tavrel
