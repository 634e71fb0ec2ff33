// `tavrel -fullscreen` started by swayidle when the seat has been idle, as
// users set it up (`swayidle -w timeout N 'tavrel -fullscreen'`), and ended
// by input.
#include <gtest/gtest.h>

#include "tests/wayland/wayland_support.h"
#include <thread>

#include "tests/x11/x11_support.h"

namespace e2e {
namespace {

using Idle = OnSway;

TEST_F(Idle, SwayidleStartsTheSaverAndAKeyEndsIt) {
  if (!FileExists("/usr/bin/swayidle")) GTEST_SKIP() << "swayidle is not installed (scripts/setup installs it)";
  SwaySession sway({"HEADLESS-1", 0, 0, 1024, 768});
  StagedTavrel staged;
  Process swayidle(sway.AsNobody({"swayidle", "-w", "timeout", "2", staged.program() + " -fullscreen"}));
  // Two idle seconds, then the saver draws.
  ASSERT_TRUE(ShowsSceneOn(sway, "HEADLESS-1", {0, 0, 1024, 768}, "scene", 30s));
  ASSERT_EQ(ProcessesOf(staged.program()).size(), 1u);
  sway.Key("space");
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!ProcessesOf(staged.program()).empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(ProcessesOf(staged.program()).empty()) << "the saver still runs 5 s after a key";
}

}  // namespace
}  // namespace e2e
