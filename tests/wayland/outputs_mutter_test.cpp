// Monitors plugged in and removed under `tavrel -fullscreen` on mutter,
// GNOME's compositor, which has no layer shell: the program makes a
// full-screen xdg toplevel on each output. mutter starts with one monitor of
// 1024 x 768; one of 800 x 600 is plugged in (a virtual screen cast stream,
// which mutter shows as a monitor while it is consumed) and removed again.
// What the program asks of the compositor (WAYLAND_DEBUG) tells its windows;
// the plugged monitor's own screen cast shows its scene.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <signal.h>

#include <ostream>
#include <regex>
#include <thread>

#include "tests/wayland/idle_support.h"
#include "tests/wayland/mutter_session.h"
#include "tests/wayland/wayland_support.h"

namespace e2e {
namespace {

constexpr int kPluggedWidth = 800, kPluggedHeight = 600;

// The program's full-screen toplevels, from "-> xdg_toplevel@T.set_fullscreen(wl_output@O)".
struct Toplevel {
  std::string id, output, surface;
};

// What WAYLAND_DEBUG tells of the program's windows.
class Windows {
 public:
  explicit Windows(std::string said) : said_(std::move(said)) {}
  std::vector<Toplevel> FullScreen() const {
    std::vector<Toplevel> out;
    static const std::regex kFullScreen(R"(-> xdg_toplevel@(\d+)\.set_fullscreen\(wl_output@(\d+)\))");
    for (std::sregex_iterator it(said_.begin(), said_.end(), kFullScreen), end; it != end; ++it) {
      const std::string id = (*it)[1];
      // "xdg_wm_base@B.get_xdg_surface(new id xdg_surface@X, wl_surface@S)" and
      // "xdg_surface@X.get_toplevel(new id xdg_toplevel@T)".
      std::smatch toplevel, surface;
      const std::regex of_toplevel("xdg_surface@(\\d+)\\.get_toplevel\\(new id xdg_toplevel@" + id + "\\)");
      if (std::regex_search(said_, toplevel, of_toplevel))
        std::regex_search(said_, surface,
                          std::regex("new id xdg_surface@" + toplevel[1].str() + ", wl_surface@(\\d+)\\)"));
      out.push_back({id, (*it)[2], surface.size() > 1 ? surface[1].str() : ""});
    }
    return out;
  }
  bool Destroyed(const Toplevel& t) const {
    return said_.find("-> xdg_toplevel@" + t.id + ".destroy()") != std::string::npos;
  }
  // "wl_keyboard@K.enter(serial, wl_surface@S, ...)": the keyboard is on that window.
  bool KeyboardOn(const Toplevel& t) const {
    return std::regex_search(said_, std::regex("wl_keyboard@\\d+\\.enter\\(\\d+, wl_surface@" + t.surface + ","));
  }

 private:
  std::string said_;
};

class OutputsOnMutter : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = MutterSession::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    if (!FileExists("/usr/bin/pipewire") || !FileExists("/usr/bin/gst-launch-1.0"))
      GTEST_SKIP() << "pipewire or gst-launch-1.0 is not installed (scripts/setup installs them)";
    mutter_ = std::make_unique<MutterSession>(MutterOptions{1024, 768, 1, true});
    tavrel_ = std::make_unique<Process>(mutter_->AsNobody({"WAYLAND_DEBUG=1", staged_.program(), "-fullscreen"}),
                                        std::vector<std::string>{}, "", staged_.folder() + "/stderr");
  }
  std::string Said() const { return ReadFile(staged_.folder() + "/stderr"); }
  Windows Now() const { return Windows(Said()); }
  // Waits until the program has this many full-screen windows made.
  ::testing::AssertionResult Made(size_t count) const {
    if (WaitUntil([&] { return Now().FullScreen().size() >= count || !tavrel_->Running(); }, 20s) &&
        Now().FullScreen().size() == count)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Now().FullScreen().size() << " full-screen windows made, not " << count
                                         << (tavrel_->Running() ? "" : " (the program ended)");
  }
  // The primary monitor's screen cast, or the plugged one's.
  TakeShot Shot(const std::string& connector = "") const {
    return [this, connector](const std::string& png) { return mutter_->Shot(png, connector); };
  }
  void ExpectEndsOnSigterm() {
    ASSERT_TRUE(tavrel_->Running()) << Said();
    tavrel_->Signal(SIGTERM);
    const auto code = tavrel_->WaitForExit(5s);
    ASSERT_TRUE(code.has_value()) << "still running 5 s after SIGTERM";
    EXPECT_EQ(*code, 128 + SIGTERM);
  }

  StagedTavrel staged_;
  std::unique_ptr<MutterSession> mutter_;
  std::unique_ptr<Process> tavrel_;
};

struct Change {
  const char* name;
  bool unplugged;  // the plugged monitor removed again
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

const Change kChanges[] = {
    {"plugged", false},
    {"plugged_and_removed", true},
};

class MonitorsOnMutter : public OutputsOnMutter, public ::testing::WithParamInterface<Change> {};

TEST_P(MonitorsOnMutter, GetAWindowOfTheirOwnAndLoseIt) {
  ASSERT_TRUE(Made(1)) << mutter_->Log();
  const Toplevel first = Now().FullScreen()[0];
  mutter_->Plug(kPluggedWidth, kPluggedHeight);
  ASSERT_TRUE(Made(2)) << mutter_->Log();
  const Toplevel plugged = Now().FullScreen()[1];
  EXPECT_NE(plugged.output, first.output) << "the new window is not on the new monitor";
  // Its scene is laid out for the plugged monitor, and the first goes on.
  EXPECT_TRUE(ShowsSceneIn(Shot("Meta-1"), {0, 0, kPluggedWidth, kPluggedHeight}, "mutter-plugged"));
  EXPECT_TRUE(ShowsSceneIn(Shot(), {0, 0, 1024, 768}, "mutter-primary"));
  if (GetParam().unplugged) {
    mutter_->Unplug();
    ASSERT_TRUE(WaitUntil([&] { return Now().Destroyed(plugged) || !tavrel_->Running(); }, 10s))
        << "the removed monitor's window stayed";
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(ShowsSceneIn(Shot(), {0, 0, 1024, 768}, "mutter-removed"));
  }
  // The first window went on: never destroyed, none made again.
  EXPECT_FALSE(Now().Destroyed(first));
  EXPECT_EQ(Now().FullScreen().size(), 2u);
  ExpectEndsOnSigterm();
}

INSTANTIATE_TEST_SUITE_P(Changes, MonitorsOnMutter, ::testing::ValuesIn(kChanges),
                         [](const auto& p) { return std::string(p.param.name); });

// mutter gives the keyboard to the newest window, the plugged monitor's.
TEST_F(OutputsOnMutter, AKeyOnThePluggedMonitorsWindowEndsTheRun) {
  ASSERT_TRUE(Made(1)) << mutter_->Log();
  mutter_->Plug(kPluggedWidth, kPluggedHeight);
  ASSERT_TRUE(Made(2)) << mutter_->Log();
  const Toplevel plugged = Now().FullScreen()[1];
  ASSERT_TRUE(WaitUntil([&] { return Now().KeyboardOn(plugged); }, 10s)) << "the new window never had the keyboard";
  mutter_->Key(KEY_SPACE);
  const auto code = tavrel_->WaitForExit(5s);
  ASSERT_TRUE(code.has_value()) << "still running 5 s after the key";
  EXPECT_EQ(*code, 0);
}

}  // namespace
}  // namespace e2e
