// `tavrel --idle SECONDS` on mutter, GNOME's compositor, which offers Wayland
// clients no idle protocol: its idle signal is org.gnome.Mutter.IdleMonitor on
// the session bus, with gnome-session's inhibitors (a stand-in here). Its
// screenshots need PipeWire and a screen cast, so one case looks at the
// saver's pixels and the others see it in what the program asks of the
// compositor (WAYLAND_DEBUG): a full-screen toplevel made is the saver shown,
// its destruction the saver ended.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <ostream>
#include <thread>

#include "tests/display/xvfb.h"
#include "tests/wayland/idle_support.h"
#include "tests/wayland/mutter_session.h"
#include "tests/wayland/wayland_support.h"

namespace e2e {
namespace {

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

class IdleOnMutter : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = MutterSession::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    mutter_ = std::make_unique<MutterSession>(Options());
  }
  virtual MutterOptions Options() const { return {}; }
  std::unique_ptr<Process> Tavrel(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"WAYLAND_DEBUG=1", staged_.program()};
    argv.insert(argv.end(), args.begin(), args.end());
    return std::make_unique<Process>(mutter_->AsNobody(argv), std::vector<std::string>{}, "",
                                     staged_.folder() + "/stderr");
  }
  std::string Said() const { return ReadFile(staged_.folder() + "/stderr"); }
  size_t SaversShown() const { return Count(Said(), ".set_fullscreen("); }
  // "wl_keyboard@N.enter(...)": the saver has the keyboard, so a key reaches it.
  size_t KeyboardEntered() const {
    const std::string said = Said();
    size_t n = 0;
    for (size_t at = said.find("wl_keyboard@"); at != std::string::npos; at = said.find("wl_keyboard@", at + 1))
      if (said.compare(said.find('.', at), 7, ".enter(") == 0) ++n;
    return n;
  }
  size_t CountEnded() const {
    // "-> xdg_toplevel@N.destroy()": the program lets its saver's window go.
    const std::string said = Said();
    size_t n = 0;
    for (size_t at = said.find("-> xdg_toplevel@"); at != std::string::npos; at = said.find("-> xdg_toplevel@", at + 1))
      if (said.compare(said.find('.', at), 11, ".destroy()\n") == 0) ++n;
    return n;
  }
  ::testing::AssertionResult Shown(size_t times, std::chrono::milliseconds limit = 30s) const {
    if (WaitUntil([&] { return SaversShown() >= times; }, limit)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the saver was shown " << SaversShown() << " times, not " << times;
  }

  StagedTavrel staged_;
  std::unique_ptr<MutterSession> mutter_;
};

TEST_F(IdleOnMutter, ShowsTheSaverWhenIdleEndsItOnInputAndShowsItAgain) {
  auto tavrel = Tavrel({"--idle", "2"});
  ASSERT_TRUE(Shown(1)) << mutter_->Log();
  ASSERT_TRUE(WaitUntil([&] { return KeyboardEntered() == 1; }, 10s)) << "the saver never had the keyboard";
  mutter_->Key(KEY_SPACE);
  ASSERT_TRUE(WaitUntil([&] { return CountEnded() == 1; }, 10s)) << "the saver did not end on a key";
  EXPECT_TRUE(tavrel->Running()) << "the waiting process ended with the saver";
  ASSERT_TRUE(Shown(2));
}

class IdleOnMutterSeen : public IdleOnMutter {
 protected:
  MutterOptions Options() const override { return {1024, 768, 1, true}; }
};

TEST_F(IdleOnMutterSeen, TheSaverCoversTheMonitor) {
  if (!FileExists("/usr/bin/pipewire") || !FileExists("/usr/bin/gst-launch-1.0"))
    GTEST_SKIP() << "pipewire or gst-launch-1.0 is not installed (scripts/setup installs them)";
  auto tavrel = Tavrel({"--idle", "2"});
  EXPECT_TRUE(ShowsSceneIn([this](const std::string& png) { return mutter_->Shot(png); }, {0, 0, 1024, 768},
                           "scene"));
}

TEST_F(IdleOnMutter, SigtermEndsItWhileShowing) {
  auto tavrel = Tavrel({"--idle", "1"});
  ASSERT_TRUE(Shown(1));
  EXPECT_TRUE(EndsBySigtermWithin200ms(*tavrel));
}

TEST_F(IdleOnMutter, SigtermEndsItWhileWaiting) {
  auto tavrel = Tavrel({"--idle", "600"});
  ASSERT_TRUE(WaitsForIdle(*tavrel));
  EXPECT_TRUE(EndsBySigtermWithin200ms(*tavrel));
}

// gnome-session's inhibitors, held from before the program starts or taken
// while it waits: only one that inhibits idling (flag 8) keeps the saver away,
// and it comes once that inhibitor goes.
struct InhibitorCase {
  const char* name;
  uint32_t flags;
  bool held_from_the_start;
  bool keeps_the_saver_away;
};

void PrintTo(const InhibitorCase& c, std::ostream* os) { *os << c.name; }

const InhibitorCase kInhibitors[] = {
    {"IdleInhibitorHeldFromTheStart", 8, true, true},
    {"IdleInhibitorTakenWhileWaiting", 8, false, true},
    {"IdleAmongOtherFlags", 8 | 4 | 1, false, true},
    {"SuspendInhibitorOnly", 4, false, false},
};

class IdleOnMutterInhibited : public IdleOnMutter, public ::testing::WithParamInterface<InhibitorCase> {};

TEST_P(IdleOnMutterInhibited, TheSaverWaitsForTheInhibitorToGo) {
  const InhibitorCase& c = GetParam();
  StandInSessionManager session(*mutter_);
  if (c.held_from_the_start) session.Inhibit(c.flags);
  auto tavrel = Tavrel({"--idle", "2"});
  ASSERT_TRUE(WaitsForIdle(*tavrel));
  if (!c.held_from_the_start) session.Inhibit(c.flags);
  if (!c.keeps_the_saver_away) {
    EXPECT_TRUE(Shown(1));
    return;
  }
  // Twice the idle time, inhibited: no saver.
  std::this_thread::sleep_for(4s);
  EXPECT_EQ(SaversShown(), 0u) << "the saver came while idling was inhibited";
  session.Uninhibit();
  EXPECT_TRUE(Shown(1, 10s)) << "no saver after the inhibitor went";
}

INSTANTIATE_TEST_SUITE_P(Inhibitors, IdleOnMutterInhibited, ::testing::ValuesIn(kInhibitors),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace e2e
