// `tavrel --idle SECONDS` in an X11 session with no screensaver host and no
// desktop idle monitor: the X server's own idle count (the X Sync IDLETIME
// counter) starts the saver, input sent through XTest ends it and resets the
// count, and the next idle time shows it again; SIGTERM ends it while waiting
// and while showing. The session has no session bus, so GNOME's idle monitor
// is not there to be found.
#include <gtest/gtest.h>

#include "tests/display/waiting_process.h"
#include "tests/x11/scene_probe.h"
#include "tests/x11/x11_support.h"

namespace e2e {
namespace {

constexpr Area kWhole{0, 0, 1024, 768};

// No session bus, no Wayland display: X11 alone.
const std::vector<std::string> kX11Alone{"DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus", "WAYLAND_DISPLAY="};

TEST(IdleOnX11, ShowsTheSaverWhenIdleEndsItOnInputAndShowsItAgain) {
  Xvfb x(1024, 768);
  Tavrel tavrel(x, {"--idle", "2"}, kX11Alone);
  ASSERT_TRUE(ShowsScene(x, kWhole, "idle-first", 30s)) << "stderr: " << tavrel.Stderr();
  x.Key("a");
  ASSERT_TRUE(WaitUntil([&] { return !SceneMismatches(x.TakeScreenshot(ShotPath("idle-ended")), kWhole).empty(); },
                        10s))
      << "the scene is still shown 10 s after a key";
  EXPECT_TRUE(tavrel.Running()) << "the waiting process ended with the saver; stderr: " << tavrel.Stderr();
  ASSERT_TRUE(ShowsScene(x, kWhole, "idle-again", 30s)) << "stderr: " << tavrel.Stderr();
  EXPECT_EQ(tavrel.Stderr(), "");
}

TEST(IdleOnX11, SigtermEndsItWhileShowing) {
  Xvfb x(1024, 768);
  Tavrel tavrel(x, {"--idle", "1"}, kX11Alone);
  ASSERT_TRUE(ShowsScene(x, kWhole, "idle-shown", 30s)) << "stderr: " << tavrel.Stderr();
  EXPECT_TRUE(EndsBySigtermWithin200ms(tavrel)) << "stderr: " << tavrel.Stderr();
}

TEST(IdleOnX11, SigtermEndsItWhileWaiting) {
  Xvfb x(1024, 768);
  Tavrel tavrel(x, {"--idle", "600"}, kX11Alone);
  ASSERT_TRUE(WaitsForIdle(tavrel)) << "stderr: " << tavrel.Stderr();
  EXPECT_TRUE(EndsBySigtermWithin200ms(tavrel)) << "stderr: " << tavrel.Stderr();
}

}  // namespace
}  // namespace e2e
