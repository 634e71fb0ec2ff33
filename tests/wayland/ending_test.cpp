// How `tavrel` ends on Wayland apart from input: SIGTERM in each mode, as
// hosts stop their programs (it cleans up, then ends by the signal, as on
// X11), and a compositor that goes away under it.
#include <gtest/gtest.h>
#include <signal.h>

#include <ostream>

#include "tests/wayland/wayland_support.h"

namespace e2e {
namespace {

struct Mode {
  const char* name;
  std::vector<std::string> args;
};

void PrintTo(const Mode& m, std::ostream* os) { *os << m.name; }

const Mode kModes[] = {
    {"window", {}},
    {"fullscreen", {"-fullscreen"}},
    {"background", {"-background"}},
};

using Ending = OnSway;

class SigtermEnds : public OnSway, public ::testing::WithParamInterface<Mode> {};

TEST_P(SigtermEnds, Within200ms) {
  SwaySession sway({"HEADLESS-1", 0, 0, 1024, 768});
  StagedTavrel staged;
  TavrelOnSway tavrel(sway, staged, GetParam().args);
  // Signalled before it draws, it might not have its handlers yet.
  ASSERT_TRUE(ShowsSceneOn(sway, "HEADLESS-1", {0, 0, 1024, 768}, "scene")) << "stderr: " << tavrel.Stderr();
  const auto sent = std::chrono::steady_clock::now();
  tavrel.Signal(SIGTERM);
  const auto code = tavrel.WaitForExit(5s);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
  ASSERT_TRUE(code.has_value()) << "still running 5 s after SIGTERM";
  // As on X11: it cleans up, then ends by the signal, so its parent sees why.
  EXPECT_EQ(*code, 128 + SIGTERM) << "not ended by the signal; stderr: " << tavrel.Stderr();
  EXPECT_LE(took.count(), 200) << "ended " << took.count() << " ms after SIGTERM";
  EXPECT_EQ(tavrel.Stderr(), "");
}

INSTANTIATE_TEST_SUITE_P(Modes, SigtermEnds, ::testing::ValuesIn(kModes),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Ending, CompositorKilledUnderItEndsWithOneAndAMessage) {
  SwaySession sway({"HEADLESS-1", 0, 0, 1024, 768});
  StagedTavrel staged;
  TavrelOnSway tavrel(sway, staged, {"-fullscreen"});
  ASSERT_TRUE(ShowsSceneOn(sway, "HEADLESS-1", {0, 0, 1024, 768}, "scene")) << "stderr: " << tavrel.Stderr();
  sway.Kill();
  const auto code = tavrel.WaitForExit(5s);
  ASSERT_TRUE(code.has_value()) << "still running 5 s after the compositor died";
  // 1, not a signal's 128 + n: it ended by itself, without a crash.
  EXPECT_EQ(*code, 1) << "stderr: " << tavrel.Stderr();
  const std::string said = tavrel.Stderr();
  EXPECT_EQ(said.rfind("tavrel: ", 0), 0u) << "stderr: " << said;
  EXPECT_NE(said.find("Wayland compositor"), std::string::npos) << "stderr: " << said;
}

}  // namespace
}  // namespace e2e
