// `tavrel --idle SECONDS` on mutter, GNOME's compositor, which offers Wayland
// clients no idle protocol: its idle signal is org.gnome.Mutter.IdleMonitor on
// the session bus, with gnome-session's inhibitors (a stand-in here). mutter
// offers other clients no screenshots, so the saver is seen in what the
// program asks of the compositor (WAYLAND_DEBUG): a full-screen toplevel made
// is the saver shown, its destruction the saver ended.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <ostream>
#include <thread>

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
    mutter_ = std::make_unique<MutterSession>();
  }
  std::unique_ptr<Process> Tavrel(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"WAYLAND_DEBUG=1", staged_.program()};
    argv.insert(argv.end(), args.begin(), args.end());
    return std::make_unique<Process>(mutter_->AsNobody(argv), std::vector<std::string>{}, "",
                                     staged_.folder() + "/stderr");
  }
  std::string Said() const { return ReadFile(staged_.folder() + "/stderr"); }
  size_t SaversShown() const { return Count(Said(), ".set_fullscreen("); }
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
  mutter_->Key(KEY_SPACE);
  ASSERT_TRUE(WaitUntil([&] { return CountEnded() == 1; }, 10s)) << "the saver did not end on a key";
  EXPECT_TRUE(tavrel->Running()) << "the waiting process ended with the saver";
  ASSERT_TRUE(Shown(2));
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
