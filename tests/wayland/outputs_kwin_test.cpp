// Outputs turned off and on again (kde_output_management_v2) under
// `tavrel -fullscreen` and `-background` on KWin, two outputs of 1024 x 768
// side by side: the output that goes loses its scene and the other's goes on;
// the one that comes back is covered again, laid out for it; a key, which
// KWin gives to that output's new saver, ends the run. KWin's screenshot is the whole workspace: the outputs
// that are on, from the leftmost.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <signal.h>

#include <ostream>
#include <thread>

#include "tests/wayland/idle_support.h"
#include "tests/wayland/kwin_session.h"
#include "tests/wayland/wayland_support.h"

namespace e2e {
namespace {

constexpr Area kLeft{0, 0, 1024, 768}, kRight{1024, 0, 1024, 768};

class OutputsOnKwin : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = KwinSession::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    kwin_ = std::make_unique<KwinSession>(KwinOptions{1024, 768, 2, 1});
  }
  std::unique_ptr<Process> Tavrel(const std::string& mode) {
    return std::make_unique<Process>(kwin_->AsNobody({staged_.program(), mode}), std::vector<std::string>{}, "",
                                     staged_.folder() + "/stderr");
  }
  std::string Said() const { return ReadFile(staged_.folder() + "/stderr"); }
  TakeShot Shot() const {
    return [this](const std::string& png) { return kwin_->Shot(png); };
  }
  // Both outputs show a scene, each laid out for its own.
  ::testing::AssertionResult BothCovered(const std::string& what) const {
    if (auto left = ShowsSceneIn(Shot(), kLeft, what + "-left"); !left) return left;
    return ShowsSceneIn(Shot(), kRight, what + "-right");
  }

  StagedTavrel staged_;
  std::unique_ptr<KwinSession> kwin_;
};

struct OutputOff {
  const char* name;
  const char* mode;  // -fullscreen or -background
  int output;        // the one turned off: 0 the left, 1 the right
  bool back;         // and on again
};

void PrintTo(const OutputOff& c, std::ostream* os) { *os << c.name; }

const OutputOff kOutputsOff[] = {
    {"fullscreen_right_off", "-fullscreen", 1, false},
    {"fullscreen_right_off_and_on", "-fullscreen", 1, true},
    {"fullscreen_left_off_and_on", "-fullscreen", 0, true},
    {"background_right_off_and_on", "-background", 1, true},
    {"background_left_off_and_on", "-background", 0, true},
};

class OutputsTurnedOff : public OutputsOnKwin, public ::testing::WithParamInterface<OutputOff> {};

TEST_P(OutputsTurnedOff, LoseTheirSceneAndGetOneBack) {
  const OutputOff& c = GetParam();
  auto tavrel = Tavrel(c.mode);
  ASSERT_TRUE(BothCovered("before")) << "stderr: " << Said();
  kwin_->SetOutputEnabled(c.output, false);
  // The workspace is now the other output alone, its scene going on.
  EXPECT_TRUE(ShowsSceneIn(Shot(), kLeft, "off")) << "stderr: " << Said();
  std::this_thread::sleep_for(1s);
  ASSERT_TRUE(tavrel->Running()) << "it ended with its output; stderr: " << Said();
  EXPECT_TRUE(ShowsSceneIn(Shot(), kLeft, "off-later", 2s)) << "stderr: " << Said();
  if (c.back) {
    kwin_->SetOutputEnabled(c.output, true);
    EXPECT_TRUE(BothCovered("back")) << "stderr: " << Said();
  }
  ASSERT_TRUE(tavrel->Running()) << "stderr: " << Said();
  EXPECT_EQ(Said(), "");
  tavrel->Signal(SIGTERM);
  const auto code = tavrel->WaitForExit(5s);
  ASSERT_TRUE(code.has_value()) << "still running 5 s after SIGTERM";
  EXPECT_EQ(*code, 128 + SIGTERM);
}

INSTANTIATE_TEST_SUITE_P(Changes, OutputsTurnedOff, ::testing::ValuesIn(kOutputsOff),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(OutputsOnKwin, AKeyAfterAnOutputCameBackEndsTheSaver) {
  auto tavrel = Tavrel("-fullscreen");
  ASSERT_TRUE(BothCovered("before")) << "stderr: " << Said();
  kwin_->SetOutputEnabled(1, false);
  ASSERT_TRUE(ShowsSceneIn(Shot(), kLeft, "off")) << "stderr: " << Said();
  kwin_->SetOutputEnabled(1, true);
  ASSERT_TRUE(BothCovered("back")) << "stderr: " << Said();
  // KWin gives the keyboard to the newest overlay surface, the one on the
  // output that came back. (Its fake pointer is a device made for each use,
  // gone before a client can bind it: the pointer's cases are sway's.)
  kwin_->Key(KEY_SPACE);
  const auto code = tavrel->WaitForExit(5s);
  ASSERT_TRUE(code.has_value()) << "still running 5 s after the key";
  EXPECT_EQ(*code, 0) << "stderr: " << Said();
}

}  // namespace
}  // namespace e2e
