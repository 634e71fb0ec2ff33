// `tavrel --idle SECONDS` on the compositors' own idle signals: sway 1.7's
// org_kde_kwin_idle here (KWin's ext_idle_notifier_v1 and mutter's idle
// monitor in their own files). The saver appears after the idle time, input
// ends it and the process waits again, and SIGTERM ends it while waiting and
// while showing, by the signal; a compositor that goes while it waits ends it
// with 1 and says so.
#include <gtest/gtest.h>
#include <signal.h>

#include "tests/wayland/idle_support.h"
#include "tests/wayland/wayland_support.h"

namespace e2e {
namespace {

using IdleRun = OnSway;

constexpr Area kWhole{0, 0, 1024, 768};


TEST_F(IdleRun, SwayShowsTheSaverWhenIdleEndsItOnInputAndShowsItAgain) {
  SwaySession sway({"HEADLESS-1", 0, 0, 1024, 768});
  StagedTavrel staged;
  TavrelOnSway tavrel(sway, staged, {"--idle", "2"});
  ASSERT_TRUE(ShowsSceneOn(sway, "HEADLESS-1", kWhole, "first", 30s)) << "stderr: " << tavrel.Stderr();
  sway.Key("space");
  ASSERT_TRUE(SceneGoneFrom([&](const std::string& png) { return sway.Shot("HEADLESS-1", png); }, kWhole, "ended"));
  EXPECT_TRUE(tavrel.Running()) << "the waiting process ended with the saver; stderr: " << tavrel.Stderr();
  ASSERT_TRUE(ShowsSceneOn(sway, "HEADLESS-1", kWhole, "again", 30s)) << "stderr: " << tavrel.Stderr();
  EXPECT_EQ(tavrel.Stderr(), "");
}

TEST_F(IdleRun, SwaySigtermEndsItWhileShowing) {
  SwaySession sway({"HEADLESS-1", 0, 0, 1024, 768});
  StagedTavrel staged;
  TavrelOnSway tavrel(sway, staged, {"--idle", "1"});
  ASSERT_TRUE(ShowsSceneOn(sway, "HEADLESS-1", kWhole, "scene", 30s)) << "stderr: " << tavrel.Stderr();
  EXPECT_TRUE(EndsBySigtermWithin200ms(tavrel)) << "stderr: " << tavrel.Stderr();
}

TEST_F(IdleRun, SwaySigtermEndsItWhileWaiting) {
  SwaySession sway({"HEADLESS-1", 0, 0, 1024, 768});
  StagedTavrel staged;
  TavrelOnSway tavrel(sway, staged, {"--idle", "600"});
  // Its handlers are in place once it waits on the compositor's idle signal.
  ASSERT_TRUE(WaitsForIdle(tavrel)) << "stderr: " << tavrel.Stderr();
  EXPECT_TRUE(EndsBySigtermWithin200ms(tavrel)) << "stderr: " << tavrel.Stderr();
}

TEST_F(IdleRun, SwayGoneWhileWaitingEndsItWithOneAndSaysSo) {
  SwaySession sway({"HEADLESS-1", 0, 0, 1024, 768});
  StagedTavrel staged;
  TavrelOnSway tavrel(sway, staged, {"--idle", "600"});
  ASSERT_TRUE(WaitsForIdle(tavrel)) << "stderr: " << tavrel.Stderr();
  sway.Kill();
  const auto code = tavrel.WaitForExit(5s);
  ASSERT_TRUE(code.has_value()) << "still running 5 s after the compositor went";
  EXPECT_EQ(*code, 1);
  EXPECT_EQ(tavrel.Stderr().rfind("tavrel: the connection to the Wayland compositor was lost", 0), 0u)
      << tavrel.Stderr();
}

}  // namespace
}  // namespace e2e
