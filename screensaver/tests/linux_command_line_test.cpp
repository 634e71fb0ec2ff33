// The Linux program's command line and where it finds its pictures: every
// option with one dash or two, the window ids hosts hand over, what a bad
// command line says, and the data folder's order of places.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "screensaver/installed_data.h"
#include "screensaver/linux_command_line.h"

namespace tavrel {
namespace {

struct LineCase {
  const char* name;
  std::vector<std::string> args;
  LinuxMode mode;
  uint64_t window_id = 0;
  std::string data_folder;
  std::optional<uint64_t> seed;
  std::string backend;
  int idle_seconds = 0;
};

class LinuxCommandLineOk : public testing::TestWithParam<LineCase> {};

TEST_P(LinuxCommandLineOk, Parses) {
  const LineCase& c = GetParam();
  const LinuxCommandLine line = ParseLinuxCommandLine(c.args);
  ASSERT_EQ(line.error, "");
  EXPECT_EQ(line.options.mode, c.mode);
  EXPECT_EQ(line.options.window_id, c.window_id);
  EXPECT_EQ(line.options.data_folder, c.data_folder);
  EXPECT_EQ(line.options.seed, c.seed);
  EXPECT_EQ(line.options.backend, c.backend);
  EXPECT_EQ(line.options.idle_seconds, c.idle_seconds);
}

const LineCase kLines[] = {
    {"Nothing", {}, LinuxMode::kOwnWindow},
    {"Window", {"-window"}, LinuxMode::kOwnWindow},
    {"Root", {"-root"}, LinuxMode::kRoot},
    {"RootTwoDashes", {"--root"}, LinuxMode::kRoot},
    {"FullScreen", {"-fullscreen"}, LinuxMode::kFullScreen},
    {"Background", {"-background"}, LinuxMode::kBackground},
    {"BackgroundTwoDashes", {"--background"}, LinuxMode::kBackground},
    {"WindowIdHex", {"-window-id", "0x1a00007"}, LinuxMode::kWindowId, 0x1a00007},
    {"WindowIdUpperHex", {"--window-id", "0X1A00007"}, LinuxMode::kWindowId, 0x1a00007},
    {"WindowIdDecimal", {"-window-id", "27262983"}, LinuxMode::kWindowId, 27262983},
    {"WindowIdWithEquals", {"--window-id=0x20"}, LinuxMode::kWindowId, 0x20},
    {"LastWindowOptionWins", {"-root", "-window"}, LinuxMode::kOwnWindow},
    {"DataAndSeed", {"--data", "/srv/pics", "-seed", "42", "--root"}, LinuxMode::kRoot, 0, "/srv/pics", 42},
    {"DataWithEquals", {"-data=/srv/pics"}, LinuxMode::kOwnWindow, 0, "/srv/pics"},
    {"Backend", {"--backend", "x11", "-fullscreen"}, LinuxMode::kFullScreen, 0, "", std::nullopt, "x11"},
    {"BackendWithEquals", {"-backend=wayland"}, LinuxMode::kOwnWindow, 0, "", std::nullopt, "wayland"},
    {"Idle", {"--idle", "300"}, LinuxMode::kIdle, 0, "", std::nullopt, "", 300},
    {"IdleWithEqualsOneDash", {"-idle=1"}, LinuxMode::kIdle, 0, "", std::nullopt, "", 1},
    {"IdleADay", {"--idle", "86400"}, LinuxMode::kIdle, 0, "", std::nullopt, "", 86400},
};

INSTANTIATE_TEST_SUITE_P(Lines, LinuxCommandLineOk, testing::ValuesIn(kLines),
                         [](const testing::TestParamInfo<LineCase>& p) { return std::string(p.param.name); });

struct BadCase {
  const char* name;
  std::vector<std::string> args;
  const char* error;
};

class LinuxCommandLineBad : public testing::TestWithParam<BadCase> {};

TEST_P(LinuxCommandLineBad, SaysWhatIsWrong) {
  const BadCase& c = GetParam();
  EXPECT_EQ(ParseLinuxCommandLine(c.args).error, c.error);
}

const BadCase kBad[] = {
    {"UnknownOption", {"-spin"}, "unknown option '-spin'"},
    {"WindowsSwitch", {"/s"}, "unexpected argument '/s'"},
    {"WindowIdMissing", {"-window-id"}, "-window-id needs a window id"},
    {"WindowIdWord", {"-window-id", "abc"}, "'abc' is not a window id"},
    {"WindowIdZero", {"-window-id", "0"}, "'0' is not a window id"},
    {"WindowIdNegative", {"-window-id", "-5"}, "'-5' is not a window id"},
    {"WindowIdTooWide", {"-window-id", "0x100000000"}, "'0x100000000' is not a window id"},
    {"DataMissing", {"--data"}, "--data needs a folder"},
    {"BackendMissing", {"--backend"}, "--backend needs a name"},
    {"BackendEmpty", {"--backend="}, "--backend needs a name"},
    {"SeedWord", {"--seed", "x"}, "'x' is not a seed (a decimal number)"},
    {"ValueOnASwitch", {"--root=1"}, "option '--root=1' takes no value"},
    {"IdleMissing", {"--idle"}, "--idle needs a number of seconds"},
    {"IdleZero", {"--idle", "0"}, "'0' is not a number of seconds (1 to 86400)"},
    {"IdleOverADay", {"--idle", "86401"}, "'86401' is not a number of seconds (1 to 86400)"},
    {"IdleMinutes", {"--idle", "5m"}, "'5m' is not a number of seconds (1 to 86400)"},
};

INSTANTIATE_TEST_SUITE_P(Lines, LinuxCommandLineBad, testing::ValuesIn(kBad),
                         [](const testing::TestParamInfo<BadCase>& p) { return std::string(p.param.name); });

TEST(LinuxCommandLine, HelpAndVersion) {
  EXPECT_TRUE(ParseLinuxCommandLine({"--help"}).options.help);
  EXPECT_TRUE(ParseLinuxCommandLine({"-version"}).options.version);
  EXPECT_STREQ(kVersion, TAVREL_PROJECT_VERSION);
}

struct FolderCase {
  const char* name;
  std::string given;
  std::string program;
  std::set<std::string> folders;  // what exists
  std::string found;
};

class DataFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(DataFolder, Found) {
  const FolderCase& c = GetParam();
  EXPECT_EQ(FindDataFolder(c.given, c.program, [&](const std::string& f) { return c.folders.count(f) > 0; }),
            c.found);
}

const FolderCase kFolders[] = {
    {"GivenWinsOverBesideTheProgram", "/srv/pics", "/b/screensaver/tavrel", {"/b/screensaver/TavrelData/"},
     "/srv/pics/"},
    {"BesideTheProgram", "", "/b/screensaver/tavrel", {"/b/screensaver/TavrelData/"}, "/b/screensaver/TavrelData/"},
    {"InstalledInBin", "", "/usr/bin/tavrel", {"/usr/share/tavrel/TavrelData/"}, "/usr/share/tavrel/TavrelData/"},
    {"InstalledInLibexec", "", "/usr/libexec/xscreensaver/tavrel", {"/usr/share/tavrel/TavrelData/"},
     "/usr/share/tavrel/TavrelData/"},
    {"NowhereNamesBesideTheProgram", "", "/opt/t/tavrel", {}, "/opt/t/TavrelData/"},
};

INSTANTIATE_TEST_SUITE_P(Places, DataFolder, testing::ValuesIn(kFolders),
                         [](const testing::TestParamInfo<FolderCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tavrel
