// `tavrel -fullscreen` as a saver on two monitors (the right one primary),
// with no window manager and under openbox: with the pointer resting on the
// other monitor (its own scene there, over another program's window that
// holds the focus), a key, a click or two moves end it with exit code 0. Another program holding the
// keyboard for 300 ms only delays its grab; one that holds it for good is
// told on stderr, and a click still ends it.
#include <gtest/gtest.h>

#include <ostream>
#include <thread>

#include "tests/x11/other_program.h"
#include "tests/x11/randr_monitors.h"
#include "tests/x11/scene_probe.h"
#include "tests/x11/x11_support.h"

namespace e2e {
namespace {

constexpr Area kLeft{0, 0, 800, 600}, kPrimary{800, 0, 800, 600};

// An Xvfb with the two monitors, the pointer resting on the left one.
class TwoMonitorSaver {
 public:
  TwoMonitorSaver() {
    if (!SetMonitors(x, {kLeft, kPrimary}, 1)) throw std::runtime_error("the server has no RandR 1.5 monitors");
    x.MouseMove(400, 300);
  }
  Xvfb x{1600, 600};
};

struct Ender {
  const char* name;
  bool window_manager;
  void (*act)(const Xvfb& x);
};

void PrintTo(const Ender& c, std::ostream* os) { *os << c.name; }

void Key(const Xvfb& x) { x.Key("a"); }
void Click(const Xvfb& x) { x.Click(1); }
void TwoMoves(const Xvfb& x) {
  // The first position is only recorded; the second one differs.
  x.MouseMove(420, 310);
  x.MouseMove(440, 330);
}

const Ender kEnders[] = {
    {"key", false, Key},         {"click", false, Click},         {"two_moves", false, TwoMoves},
    {"key_openbox", true, Key},  {"click_openbox", true, Click},  {"two_moves_openbox", true, TwoMoves},
};

class FullscreenOnTwoMonitorsEndsOn : public ::testing::TestWithParam<Ender> {};

TEST_P(FullscreenOnTwoMonitorsEndsOn, InputOverTheOtherMonitor) {
  TwoMonitorSaver s;
  std::unique_ptr<WindowManager> wm;
  if (GetParam().window_manager) {
    wm = std::make_unique<WindowManager>(s.x);
    if (!wm->Missing().empty()) GTEST_SKIP() << wm->Missing();
  }
  std::unique_ptr<OtherProgram> other;
  try {
    other = std::make_unique<OtherProgram>(s.x, 100, 100);
  } catch (const std::exception& e) {
    FAIL() << e.what() << " on " << s.x.display() << (wm ? "; openbox said:\n" + wm->Log() : "");
  }
  Tavrel tavrel(s.x, {"-fullscreen"});
  ASSERT_TRUE(ShowsScene(s.x, kPrimary, "primary")) << "stderr: " << tavrel.Stderr();
  GetParam().act(s.x);
  const auto code = tavrel.WaitForExit(5s);
  ASSERT_TRUE(code.has_value()) << "still running 5 s after the input; stderr: " << tavrel.Stderr();
  EXPECT_EQ(*code, 0) << "stderr: " << tavrel.Stderr();
}

INSTANTIATE_TEST_SUITE_P(Inputs, FullscreenOnTwoMonitorsEndsOn, ::testing::ValuesIn(kEnders),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(FullscreenGrab, KeyboardHeldElsewhereFor300msOnlyDelaysIt) {
  TwoMonitorSaver s;
  OtherProgram other(s.x, 100, 100);
  ASSERT_TRUE(other.GrabKeyboard());
  other.LetGoAfter(300ms);
  Tavrel tavrel(s.x, {"-fullscreen"});
  ASSERT_TRUE(ShowsScene(s.x, kPrimary, "primary")) << "stderr: " << tavrel.Stderr();
  // The focus stays with the other program: the key reaches the saver
  // only through the grab it takes once the keyboard is let go.
  other.WaitUntilLetGo();
  ASSERT_TRUE(WaitForKeyboardHeld(s.x, 3s)) << "nobody took the keyboard after it was let go";
  s.x.Key("a");
  const auto code = tavrel.WaitForExit(5s);
  ASSERT_TRUE(code.has_value()) << "the key did not end it; stderr: " << tavrel.Stderr();
  EXPECT_EQ(*code, 0);
  EXPECT_EQ(tavrel.Stderr(), "");
}

TEST(FullscreenGrab, KeyboardHeldForGoodIsToldAndAClickStillEndsIt) {
  TwoMonitorSaver s;
  OtherProgram other(s.x, 100, 100);
  ASSERT_TRUE(other.GrabKeyboard());
  Tavrel tavrel(s.x, {"-fullscreen"});
  ASSERT_TRUE(ShowsScene(s.x, kPrimary, "primary")) << "stderr: " << tavrel.Stderr();
  const std::string told = "tavrel: another program holds the keyboard; going on without it\n";
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (tavrel.Stderr() != told && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(50ms);
  EXPECT_EQ(tavrel.Stderr(), told);
  s.x.Click(1);
  const auto code = tavrel.WaitForExit(5s);
  ASSERT_TRUE(code.has_value()) << "the click did not end it";
  EXPECT_EQ(*code, 0);
}

}  // namespace
}  // namespace e2e
