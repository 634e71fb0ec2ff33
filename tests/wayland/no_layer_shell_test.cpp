// `tavrel` where the compositor has no layer shell (GNOME's does not, and
// neither does weston, which stands in for it here): -fullscreen falls back to
// an xdg-shell full-screen window and says so, -background cannot be and
// ends with 1. weston offers no idle protocol either: --idle there, with no
// session bus, finds no idle signal and says what it looked for. weston runs
// headless as nobody; it offers no screen capture to other clients, so these
// cases read what the program says and how it ends.
#include <gtest/gtest.h>
#include <signal.h>

#include <ostream>
#include <thread>

#include "tests/wayland/mutter_session.h"
#include "tests/wayland/wayland_support.h"

namespace e2e {
namespace {

class NoLayerShell : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!FileExists("/usr/bin/weston")) GTEST_SKIP() << "weston is not installed (scripts/setup installs it)";
    if (const std::string why = CompositorAsNobodyUnavailable(); !why.empty()) GTEST_SKIP() << why;
    weston_ = std::make_unique<Process>(
        AsNobodyWith({"-u", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR=" + runtime_.path()},
                     {"weston", "--backend=headless-backend.so", "--socket=wayland-tavrel", "--idle-time=0",
                      "--width=1024", "--height=768"}),
        std::vector<std::string>{}, "", stderr_.path() + "/weston.log");
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (runtime_.Find("wayland-tavrel").empty()) {
      ASSERT_TRUE(weston_->Running()) << "weston ended";
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "weston made no socket";
      std::this_thread::sleep_for(50ms);
    }
  }

  // tavrel as nobody on weston, standard error kept.
  std::unique_ptr<Process> Tavrel(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    std::vector<std::string> argv = env;
    argv.push_back(staged_.program());
    argv.insert(argv.end(), args.begin(), args.end());
    return std::make_unique<Process>(
        AsNobodyWith({"XDG_RUNTIME_DIR=" + runtime_.path(), "WAYLAND_DISPLAY=wayland-tavrel"}, argv),
        std::vector<std::string>{}, "", stderr_.path() + "/stderr");
  }
  std::string Said() const { return ReadFile(stderr_.path() + "/stderr"); }

  NobodysRuntime runtime_;
  TempDir stderr_{"tavrel-weston-stderr"};
  StagedTavrel staged_;
  std::unique_ptr<Process> weston_;
};

constexpr char kFallBack[] = "tavrel: the compositor has no layer shell: a full-screen window on each output instead";

// What the program says under a locale's language (LANG).
struct LanguageWords {
  const char* name;
  const char* lang;
  const char* words;
};

void PrintTo(const LanguageWords& c, std::ostream* os) { *os << c.name; }

// The notice in the program's language, as its other messages are.
const LanguageWords kFallBackWords[] = {
    {"English", "C.UTF-8", kFallBack},
    {"Japanese", "ja_JP.UTF-8",
     "tavrel: コンポジターにレイヤーシェルがないため、代わりに各出力に全画面のウィンドウを表示します"},
};

class FullscreenWithNoLayerShell : public NoLayerShell, public ::testing::WithParamInterface<LanguageWords> {};

TEST_P(FullscreenWithNoLayerShell, FallsBackToAFullScreenWindowAndSaysSo) {
  auto tavrel = Tavrel({"-fullscreen"}, {std::string("LANG=") + GetParam().lang, "LC_ALL=", "LC_MESSAGES="});
  const std::string told = GetParam().words;
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (Said().find(told) == std::string::npos && tavrel->Running() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(50ms);
  ASSERT_NE(Said().find(told), std::string::npos) << Said();
  EXPECT_TRUE(tavrel->Running()) << Said();
  tavrel->Signal(SIGTERM);
  const auto code = tavrel->WaitForExit(5s);
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 128 + SIGTERM) << Said();
}

INSTANTIATE_TEST_SUITE_P(Languages, FullscreenWithNoLayerShell, ::testing::ValuesIn(kFallBackWords),
                         [](const auto& p) { return std::string(p.param.name); });

// mutter, GNOME's compositor, with two monitors: a window on each, the
// notice said once for both.
TEST(NoLayerShellOnMutter, FullscreenSaysItsNoticeOnceForTwoMonitors) {
  if (const std::string why = MutterSession::Unavailable(); !why.empty()) GTEST_SKIP() << why;
  MutterSession mutter(MutterOptions{1024, 768, 2});
  StagedTavrel staged;
  Process tavrel(mutter.AsNobody({staged.program(), "-fullscreen"}), std::vector<std::string>{}, "",
                 staged.folder() + "/stderr");
  const auto said = [&] { return ReadFile(staged.folder() + "/stderr"); };
  ASSERT_TRUE(WaitUntil([&] { return !said().empty() || !tavrel.Running(); }, 20s)) << "nothing said";
  // Ample time for the second window to be made and shown.
  std::this_thread::sleep_for(2s);
  EXPECT_TRUE(tavrel.Running()) << said();
  EXPECT_EQ(said(), std::string(kFallBack) + "\n");
  tavrel.Signal(SIGTERM);
  const auto code = tavrel.WaitForExit(5s);
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 128 + SIGTERM) << said();
}

TEST_F(NoLayerShell, BackgroundEndsWithOneAndSaysWhy) {
  auto tavrel = Tavrel({"-background"});
  const auto code = tavrel->WaitForExit(20s);
  ASSERT_TRUE(code.has_value()) << "still running";
  EXPECT_EQ(*code, 1);
  EXPECT_NE(Said().find("tavrel: -background needs"), std::string::npos) << Said();
}

const LanguageWords kNoIdleSignal[] = {
    {"English", "C.UTF-8",
     "tavrel: --idle found no idle signal in this session: it looked for ext_idle_notifier_v1 and org_kde_kwin_idle "
     "(Wayland), org.gnome.Mutter.IdleMonitor (the session bus) and the X Sync IDLETIME counter (X11)\n"},
    {"Japanese", "ja_JP.UTF-8",
     "tavrel: --idle はこのセッションにアイドルの通知を見つけられません: ext_idle_notifier_v1 と org_kde_kwin_idle "
     "(Wayland)、org.gnome.Mutter.IdleMonitor (セッションバス)、X Sync の IDLETIME カウンター (X11) を探しました\n"},
};

class IdleWithNoIdleSignal : public NoLayerShell, public ::testing::WithParamInterface<LanguageWords> {};

TEST_P(IdleWithNoIdleSignal, EndsWithOneAndSaysWhatItLookedFor) {
  auto tavrel = Tavrel({"--idle", "5"}, {"DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus",
                                         std::string("LANG=") + GetParam().lang, "LC_ALL=", "LC_MESSAGES="});
  const auto code = tavrel->WaitForExit(20s);
  ASSERT_TRUE(code.has_value()) << "still running";
  EXPECT_EQ(*code, 1);
  EXPECT_EQ(Said(), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(Languages, IdleWithNoIdleSignal, ::testing::ValuesIn(kNoIdleSignal),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace e2e
