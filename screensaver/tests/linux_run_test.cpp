// The Linux program's run on the headless backend: each mode's window, the
// host windows it refuses, where its errors go and its exit codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <map>
#include <string>
#include <vector>

#include "screensaver/linux_run.h"
#include "screensaver/tests/scene_fixture.h"
#include "ui/platform/headless/headless_platform.h"

namespace tavrel {
namespace {

constexpr char kData[] = TAVREL_SOURCE_DIR "/data/TavrelData";

struct LinuxRunTest : ::testing::Test {
  LinuxRunTest() { platform.SetRunLimit(60'000); }

  int Run(LinuxOptions options) {
    if (options.data_folder.empty()) options.data_folder = kData;
    const LinuxRunContext context{
        [this](const std::string& text) { told.push_back(text); },
        [this](const char* name) -> const char* {
          auto it = env.find(name);
          return it == env.end() ? nullptr : it->second.c_str();
        },
        [this](const std::string& path) { return folder_errors.count(path) ? folder_errors.at(path) : 0; }};
    return RunLinux(platform, options, context);
  }
  static LinuxOptions Mode(LinuxMode mode, uint64_t window_id = 0) {
    LinuxOptions o;
    o.mode = mode;
    o.window_id = window_id;
    o.seed = 7;
    return o;
  }
  // The program's own windows (not the hosts').
  std::vector<ui::HeadlessPlatform::WindowInfo> Ours() const { return platform.Windows(); }

  ui::HeadlessPlatform platform{1280, 1024, 96};
  std::map<std::string, std::string> env;
  std::map<std::string, int> folder_errors;  // folders that are not there, by path
  std::vector<std::string> told;
};

TEST_F(LinuxRunTest, OwnWindowIsFramedAndEndsWhenClosed) {
  platform.At(3000, [&] {
    const auto windows = Ours();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].caption, "タブレル");
    EXPECT_TRUE(windows[0].style & ui::ws::kThickFrame) << "resizable";
    platform.PressKey(ui::vk::kMenu);  // input does not end it
    platform.MoveMouse(10, 10);
    platform.MoveMouse(50, 50);
  });
  platform.At(5000, [&] { platform.SysCommand(Ours()[0].handle, ui::sc::kClose, nullptr); });
  EXPECT_EQ(Run(Mode(LinuxMode::kOwnWindow)), 0);
  EXPECT_EQ(platform.Now(), 5000) << "only the close ended it";
  EXPECT_TRUE(told.empty());
}

TEST_F(LinuxRunTest, FullScreenEndsOnAKey) {
  platform.At(2000, [&] {
    const auto windows = Ours();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].rect, (ui::Rect{0, 0, 1280, 1024}));
    EXPECT_LT(platform.CursorCount(), 0) << "the pointer is hidden";
    platform.PressKey('A');
  });
  EXPECT_EQ(Run(Mode(LinuxMode::kFullScreen)), 0);
  EXPECT_EQ(platform.Now(), 2000);
}

TEST_F(LinuxRunTest, FullScreenCoversEveryMonitorWithASceneOfItsOwnAndInputOnAnyEndsIt) {
  platform.SetMonitors({{ui::Rect{0, 0, 1280, 1024}, 96}, {ui::Rect{1280, 0, 3200, 1080}, 96}});
  platform.At(3000, [&] {
    const auto windows = Ours();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].rect, (ui::Rect{0, 0, 1280, 1024}));
    EXPECT_EQ(windows[1].rect, (ui::Rect{1280, 0, 3200, 1080}));
    for (const auto& w : windows) {
      EXPECT_TRUE(w.visible);
      EXPECT_EQ(w.layer, ui::WindowLayer::kSaver);
      EXPECT_EQ(platform.Capture(w.handle).width, w.rect.Width()) << "laid out for its own monitor";
    }
    platform.MoveMouse(2000, 500);  // the first position over the second monitor ends nothing
  });
  platform.At(3500, [&] {
    ASSERT_EQ(Ours().size(), 2u);
    platform.MoveMouse(2010, 505);
  });
  EXPECT_EQ(Run(Mode(LinuxMode::kFullScreen)), 0);
  EXPECT_EQ(platform.Now(), 3500) << "the second move over the second monitor ended the run";
}

TEST_F(LinuxRunTest, BackgroundGoesUnderEveryMonitorAndOnlyASignalEndsIt) {
  platform.SetWindowLayers(true);
  platform.SetMonitors({{{0, 0, 1280, 1024}, 96}, {{1280, 0, 2080, 600}, 96}});
  platform.QuitOnSignals();
  platform.At(3000, [&] {
    const auto windows = Ours();
    ASSERT_EQ(windows.size(), 2u);
    for (const auto& w : windows) EXPECT_EQ(w.layer, ui::WindowLayer::kBackground);
    platform.PressKey('A');
    platform.MoveMouse(10, 10);
    platform.MoveMouse(50, 50);
  });
  platform.At(5000, [&] {
    EXPECT_EQ(Ours().size(), 2u) << "input does not end it";
    platform.DeliverQuitSignal(SIGTERM);
  });
  EXPECT_EQ(Run(Mode(LinuxMode::kBackground)), 0);
  EXPECT_EQ(platform.Now(), 5000);
  EXPECT_TRUE(told.empty());
}

// Monitors told anew while a scene covers each: the scenes follow them.
struct MonitorChange {
  const char* name;
  LinuxMode mode;
  std::vector<ui::MonitorInfo> before, after;
  std::vector<size_t> kept;  // the windows of `before` that go on, by index
};

void PrintTo(const MonitorChange& c, std::ostream* os) { *os << c.name; }

const ui::MonitorInfo kLeft{{0, 0, 1280, 1024}, 96}, kRight{{1280, 0, 3200, 1080}, 96},
    kRightSmaller{{1280, 0, 2080, 600}, 96}, kRightAt144{{1280, 0, 3200, 1080}, 144, 1.5};

const MonitorChange kMonitorChanges[] = {
    {"added", LinuxMode::kFullScreen, {kLeft}, {kLeft, kRight}, {0}},
    {"removed", LinuxMode::kFullScreen, {kLeft, kRight}, {kLeft}, {0}},
    {"primary_removed", LinuxMode::kFullScreen, {kLeft, kRight}, {kRight}, {1}},
    {"resized", LinuxMode::kFullScreen, {kLeft, kRight}, {kLeft, kRightSmaller}, {0}},
    {"dpi_changed", LinuxMode::kFullScreen, {kLeft, kRight}, {kLeft, kRightAt144}, {0}},
    {"told_again_unchanged", LinuxMode::kFullScreen, {kLeft, kRight}, {kLeft, kRight}, {0, 1}},
    {"background_added", LinuxMode::kBackground, {kLeft}, {kLeft, kRight}, {0}},
    {"background_removed", LinuxMode::kBackground, {kLeft, kRight}, {kRight}, {1}},
};

class LinuxRunFollows : public LinuxRunTest, public ::testing::WithParamInterface<MonitorChange> {};

TEST_P(LinuxRunFollows, MonitorsThatChange) {
  const MonitorChange& c = GetParam();
  const bool background = c.mode == LinuxMode::kBackground;
  platform.SetWindowLayers(background);
  platform.QuitOnSignals();
  platform.SetMonitors(c.before);
  std::vector<ui::NativeHandle> before;
  platform.At(3000, [&] {
    for (const auto& w : Ours()) before.push_back(w.handle);
    ASSERT_EQ(before.size(), c.before.size());
    platform.SetMonitors(c.after);
  });
  platform.At(3500, [&] {
    const auto windows = Ours();
    ASSERT_EQ(windows.size(), c.after.size());
    for (const ui::MonitorInfo& m : c.after) {
      const auto on = std::find_if(windows.begin(), windows.end(), [&](const auto& w) { return w.rect == m.rect; });
      ASSERT_NE(on, windows.end()) << "no scene on " << m.rect.left << "," << m.rect.top;
      EXPECT_TRUE(on->visible);
      EXPECT_EQ(on->layer, background ? ui::WindowLayer::kBackground : ui::WindowLayer::kSaver);
      EXPECT_EQ(platform.Capture(on->handle).width, m.rect.Width()) << "laid out for its own monitor";
    }
    for (const size_t k : c.kept)
      EXPECT_TRUE(std::any_of(windows.begin(), windows.end(), [&](const auto& w) { return w.handle == before[k]; }))
          << "the scene of monitor " << k << " was made again";
    if (background) {
      platform.DeliverQuitSignal(SIGTERM);
      return;
    }
    // Over the monitor that came last, or changed: the first move only recorded.
    const ui::Rect& last = c.after.back().rect;
    platform.MoveMouse(last.left + 100, last.top + 100);
  });
  if (!background) platform.At(4000, [&] { platform.MoveMouse(c.after.back().rect.left + 110, 110); });
  EXPECT_EQ(Run(Mode(c.mode)), 0);
  EXPECT_EQ(platform.Now(), background ? 3500 : 4000);
  EXPECT_TRUE(told.empty());
}

INSTANTIATE_TEST_SUITE_P(Changes, LinuxRunFollows, ::testing::ValuesIn(kMonitorChanges),
                         [](const auto& p) { return std::string(p.param.name); });

// A scene's window taken away by the desktop (a Wayland output closing its
// surfaces as it goes): its monitor, still there, gets a new scene; gone, it
// loses it. The other scene goes on, and input over either ends the run.
struct TakenAway {
  const char* name;
  size_t taken;                        // the window of kTwo taken away
  std::vector<ui::MonitorInfo> after;  // then told; empty: the same two
};

void PrintTo(const TakenAway& c, std::ostream* os) { *os << c.name; }

const TakenAway kTakenAway[] = {
    {"primary_monitor_stays", 0, {}},
    {"other_monitor_stays", 1, {}},
    {"primary_with_its_monitor", 0, {kRight}},
    {"other_with_its_monitor", 1, {kLeft}},
};

class LinuxRunReplaces : public LinuxRunTest, public ::testing::WithParamInterface<TakenAway> {};

TEST_P(LinuxRunReplaces, WindowsTakenAway) {
  const TakenAway& c = GetParam();
  const std::vector<ui::MonitorInfo> two{kLeft, kRight};
  const std::vector<ui::MonitorInfo>& after = c.after.empty() ? two : c.after;
  platform.SetMonitors(two);
  std::vector<ui::NativeHandle> before;
  platform.At(3000, [&] {
    for (const ui::MonitorInfo& m : two)
      for (const auto& w : Ours())
        if (w.rect == m.rect) before.push_back(w.handle);
    ASSERT_EQ(before.size(), 2u);
    platform.TakeAwayWindow(before[c.taken]);
    if (!c.after.empty()) platform.SetMonitors(c.after);
  });
  platform.At(3500, [&] {
    const auto windows = Ours();
    ASSERT_EQ(windows.size(), after.size());
    for (const ui::MonitorInfo& m : after) {
      const auto on = std::find_if(windows.begin(), windows.end(), [&](const auto& w) { return w.rect == m.rect; });
      ASSERT_NE(on, windows.end()) << "no scene on " << m.rect.left << "," << m.rect.top;
      EXPECT_TRUE(on->visible);
      const size_t was = m == kLeft ? 0 : 1;
      if (was == c.taken)
        EXPECT_NE(on->handle, before[was]) << "the window taken away is still told";
      else
        EXPECT_EQ(on->handle, before[was]) << "the other scene was made again";
    }
    // Over the monitor whose window was taken, where it stays.
    const ui::Rect& over = after.size() == 2 ? two[c.taken].rect : after[0].rect;
    platform.MoveMouse(over.left + 100, over.top + 100);
    platform.At(4000, [&platform = platform, over] { platform.MoveMouse(over.left + 110, over.top + 110); });
  });
  EXPECT_EQ(Run(Mode(LinuxMode::kFullScreen)), 0);
  EXPECT_EQ(platform.Now(), 4000);
  EXPECT_TRUE(told.empty());
}

INSTANTIATE_TEST_SUITE_P(Desktop, LinuxRunReplaces, ::testing::ValuesIn(kTakenAway),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LinuxRunTest, BackgroundWithoutDesktopLayersEndsWithOne) {
  EXPECT_EQ(Run(Mode(LinuxMode::kBackground)), 1);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("layer shell"), std::string::npos) << told[0];
  EXPECT_TRUE(Ours().empty());
}

struct HostCase {
  const char* name;
  LinuxMode mode;
  const char* xscreensaver_window;  // null: unset; "%host": the host's id in hex; "%dec": in decimal
  bool default_host;                // the display has a root window
};

class LinuxRunHosted : public LinuxRunTest, public ::testing::WithParamInterface<HostCase> {};

TEST_P(LinuxRunHosted, DrawsIntoTheHostsWindowUntilAQuitSignal) {
  const HostCase& c = GetParam();
  const ui::NativeHandle host = platform.AddForeignWindow({0, 0, 800, 600});
  const ui::NativeHandle decoy = platform.AddForeignWindow({0, 0, 640, 480});
  if (c.default_host) platform.SetDefaultHostWindow(c.xscreensaver_window ? decoy : host);
  if (c.xscreensaver_window) {
    char text[32];
    std::snprintf(text, sizeof text, std::string(c.xscreensaver_window) == "%dec" ? "%lu" : "0x%lx",
                  static_cast<unsigned long>(host));
    env["XSCREENSAVER_WINDOW"] = text;
  }
  platform.QuitOnSignals();
  platform.At(4000, [&] {
    const auto windows = Ours();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].parent, host);
    EXPECT_EQ(windows[0].rect, (ui::Rect{0, 0, 800, 600})) << "laid out for the host's window";
    platform.PressKey('A');  // the host owns the input
    platform.DeliverQuitSignal(SIGTERM);
  });
  EXPECT_EQ(Run(Mode(c.mode, c.mode == LinuxMode::kWindowId ? host : 0)), 0);
  EXPECT_EQ(platform.Now(), 4000);
  EXPECT_EQ(platform.QuitSignal(), SIGTERM);
  EXPECT_TRUE(told.empty());
}

const HostCase kHosts[] = {
    {"WindowId", LinuxMode::kWindowId, nullptr, false},
    {"RootIsTheDisplaysWindow", LinuxMode::kRoot, nullptr, true},
    {"RootNamedInHex", LinuxMode::kRoot, "%host", true},
    {"RootNamedInDecimal", LinuxMode::kRoot, "%dec", true},
};

INSTANTIATE_TEST_SUITE_P(Modes, LinuxRunHosted, ::testing::ValuesIn(kHosts),
                         [](const ::testing::TestParamInfo<HostCase>& p) { return std::string(p.param.name); });

TEST_F(LinuxRunTest, HostWindowsThatAreNotThereEndWithOne) {
  EXPECT_EQ(Run(Mode(LinuxMode::kWindowId, 0x1234567)), 1);
  EXPECT_EQ(told, (std::vector<std::string>{"window 0x1234567 (19088743) does not exist"}));

  told.clear();
  EXPECT_EQ(Run(Mode(LinuxMode::kRoot)), 1) << "a display without a root window";
  EXPECT_EQ(told, (std::vector<std::string>{"this display has no window to draw into"}));

  told.clear();
  env["XSCREENSAVER_WINDOW"] = "0xzz";
  EXPECT_EQ(Run(Mode(LinuxMode::kRoot)), 1);
  EXPECT_EQ(told, (std::vector<std::string>{"XSCREENSAVER_WINDOW '0xzz' is not a window id"}));
  EXPECT_TRUE(Ours().empty());
}

TEST_F(LinuxRunTest, AnErrorInAHostsWindowIsToldAndTheSceneGoesOn) {
  const ui::NativeHandle host = platform.AddForeignWindow({0, 0, 800, 600});
  LinuxOptions options = Mode(LinuxMode::kWindowId, host);
  options.data_folder = "/nonexistent/TavrelData";
  platform.At(10'000, [&] {
    EXPECT_EQ(Ours().size(), 1u) << "still running";
    platform.DestroyWindow(host);  // the host ends: so does the scene
  });
  EXPECT_EQ(Run(options), 0);
  EXPECT_EQ(platform.Now(), 10'000);
  ASSERT_FALSE(told.empty());
  EXPECT_NE(told[0].find("/nonexistent/TavrelData/Billding"), std::string::npos) << told[0];
  EXPECT_TRUE(platform.MessageBoxes().empty()) << "no box in a host's window";
}

TEST_F(LinuxRunTest, AnErrorInAWindowOfItsOwnIsItsBox) {
  LinuxOptions options = Mode(LinuxMode::kFullScreen);
  options.data_folder = "/nonexistent/TavrelData";
  platform.At(2000, [&] { platform.PressKey('A'); });
  EXPECT_EQ(Run(options), 0);
  ASSERT_FALSE(platform.MessageBoxes().empty());
  EXPECT_EQ(platform.MessageBoxes()[0].caption, "タブレル");
  EXPECT_TRUE(told.empty());
}

// A data folder lacking `file`, for a run in a host's window told on the sink.
struct BrokenData : LinuxRunTest {
  int RunWithout(const std::string& file, int64_t run_ms) {
    const std::string folder = testing::ScratchFolder("linux-without-" + file);
    testing::CopyTavrelData(folder, file);
    const ui::NativeHandle host = platform.AddForeignWindow({0, 0, 1280, 1024});
    platform.SetClock(12, 0, 10);
    LinuxOptions options = Mode(LinuxMode::kWindowId, host);
    options.data_folder = folder + "/TavrelData";
    platform.At(run_ms, [this, host] { platform.DestroyWindow(host); });
    return Run(options);
  }
  int ToldAbout(const std::string& file) const {
    int n = 0;
    for (const std::string& line : told) n += line.find(file) != std::string::npos;
    return n;
  }
};

TEST_F(BrokenData, AMissingBackdropIsToldOnceInEnglishAndTheSceneGoesOn) {
  EXPECT_EQ(RunWithout("Billding1.jpg", 200'000), 0);  // three switches of scene
  EXPECT_EQ(ToldAbout("Billding1.jpg"), 1);
  ASSERT_FALSE(told.empty());
  EXPECT_NE(told[0].find("/TavrelData/Billding1.jpg: there is no such file"), std::string::npos) << told[0];
}

TEST_F(BrokenData, AMissingPassengerPictureIsToldOnceNotOnEveryArrival) {
  env["LANG"] = "ja_JP.UTF-8";
  EXPECT_EQ(RunWithout("Hito2.bmp", 120'000), 0);
  EXPECT_EQ(ToldAbout("Hito2.bmp"), 1);
  ASSERT_FALSE(told.empty());
  EXPECT_NE(told[0].find("/TavrelData/Hito2.bmp: ファイルがありません"), std::string::npos) << told[0];
}

// Kept by file and drawn from its bytes, a backdrop shows the same pixels as
// one decoded anew at every switch.
TEST(LinuxRunPictures, KeptPicturesDrawTheSameFramesAcrossASwitchOfScene) {
  std::vector<std::vector<uint32_t>> frames[2];
  for (int kept = 0; kept < 2; ++kept) {
    ui::HeadlessPlatform platform(1280, 1024, 96);
    platform.SetRunLimit(90'000);
    platform.SetClock(12, 0, 40);
    const ui::NativeHandle host = platform.AddForeignWindow({0, 0, 1280, 1024});
    for (int64_t t : {2'000, 21'000, 24'000, 61'000, 81'000, 84'000})  // switches near 20 s and 80 s
      platform.At(t, [&platform, &frames, kept] {
        const auto windows = platform.Windows();
        ASSERT_EQ(windows.size(), 1u);
        frames[kept].push_back(platform.Capture(windows[0].handle).pixels);
      });
    platform.At(85'000, [&platform, host] { platform.DestroyWindow(host); });
    LinuxOptions options;
    options.mode = LinuxMode::kWindowId;
    options.window_id = host;
    options.seed = 7;
    options.data_folder = kData;
    LinuxRunContext context{[](const std::string& text) { ADD_FAILURE() << text; },
                             [](const char*) -> const char* { return nullptr; },
                             [](const std::string&) { return 0; },
                             {}};
    if (kept)
      context.stamp_of = [](const std::string& file) -> std::optional<ui::FileStamp> {
        return ui::FileStamp{1, std::hash<std::string>{}(file), 1, 1};  // never changes
      };
    EXPECT_EQ(RunLinux(platform, options, context), 0);
  }
  ASSERT_EQ(frames[0].size(), 6u);
  ASSERT_EQ(frames[1].size(), 6u);
  for (size_t i = 0; i < 6; ++i) EXPECT_TRUE(frames[0][i] == frames[1][i]) << "frame " << i;
  EXPECT_NE(frames[0][0][5 * 1280 + 5], frames[0][2][5 * 1280 + 5]) << "the backdrop did not switch";
  EXPECT_NE(frames[0][2][5 * 1280 + 5], frames[0][5][5 * 1280 + 5]) << "nor back again";
}

struct DataCase {
  const char* name;
  int error;
  const char* english;
};

class BadDataFolder : public LinuxRunTest, public ::testing::WithParamInterface<DataCase> {};

TEST_P(BadDataFolder, IsABadCommandLineToldBeforeAnythingIsDrawn) {
  const DataCase& c = GetParam();
  folder_errors["/srv/pics"] = c.error;
  LinuxOptions options = Mode(LinuxMode::kFullScreen);
  options.data_folder = "/srv/pics";
  EXPECT_EQ(Run(options), 2);
  EXPECT_EQ(told, (std::vector<std::string>{c.english}));
  EXPECT_TRUE(Ours().empty());
}

const DataCase kDataFolders[] = {
    {"Missing", ENOENT, "--data /srv/pics: there is no such folder"},
    {"AFile", ENOTDIR, "--data /srv/pics: it is not a folder"},
    {"NotReadable", EACCES, "--data /srv/pics: the folder may not be read (permission denied)"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BadDataFolder, ::testing::ValuesIn(kDataFolders),
                         [](const ::testing::TestParamInfo<DataCase>& p) { return std::string(p.param.name); });

TEST(LinuxBackendRequest, HostConventionsAskForForeignWindows) {
  const ui::EnvironmentLookup none = [](const char*) -> const char* { return nullptr; };
  const ui::EnvironmentLookup named = [](const char* n) -> const char* {
    return std::string(n) == "XSCREENSAVER_WINDOW" ? "0x400007" : nullptr;
  };
  LinuxOptions o;
  EXPECT_FALSE(BackendRequestFor(o, none).foreign_window);
  EXPECT_TRUE(BackendRequestFor(o, named).foreign_window) << "a host named its window";
  o.mode = LinuxMode::kRoot;
  EXPECT_TRUE(BackendRequestFor(o, none).foreign_window);
  o.mode = LinuxMode::kWindowId;
  o.backend = "x11";
  EXPECT_TRUE(BackendRequestFor(o, none).foreign_window);
  EXPECT_EQ(BackendRequestFor(o, none).name, "x11");
}

}  // namespace
}  // namespace tavrel
