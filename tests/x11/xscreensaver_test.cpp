// `tavrel -root` as the only program of the real XScreenSaver daemon on a
// 1920 x 1080 Xvfb: activating the daemon shows the scene laid out for that
// screen, deactivating it ends the program within a second, nothing left.
#include <gtest/gtest.h>

#include <thread>

#include "tests/x11/scene_probe.h"
#include "tests/x11/x11_support.h"
#include "tests/x11/xscreensaver_session.h"

namespace e2e {
namespace {

constexpr Area kScreen{0, 0, 1920, 1080};

class XScreenSaver : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::string why = XScreenSaverSession::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    program_ = stage_.Copy(TavrelProgram(), "tavrel");
    stage_.Copy(std::string(TAVREL_SOURCE_DIR) + "/data/TavrelData", "TavrelData");
    session_ = std::make_unique<XScreenSaverSession>(x_, stage_, program_ + " -root");
  }

  // Activates the daemon and waits until the scene is on the screen.
  void ActivateAndWaitForTheScene() {
    ASSERT_EQ(session_->Command("-activate"), 0);
    ASSERT_TRUE(ShowsScene(x_, kScreen, "activated", 30s)) << "the daemon's log:\n" << session_->Log();
  }

  Xvfb x_{kScreen.width, kScreen.height};
  ReadableStage stage_;
  std::string program_;
  std::unique_ptr<XScreenSaverSession> session_;
};

TEST_F(XScreenSaver, ActivateShowsTheSceneLaidOutForTheScreen) {
  ActivateAndWaitForTheScene();
  EXPECT_EQ(ProcessesOf(program_).size(), 1u) << "one run of the program";
}

TEST_F(XScreenSaver, DeactivateEndsTheProgramWithinASecond) {
  ActivateAndWaitForTheScene();
  ASSERT_FALSE(ProcessesOf(program_).empty());
  ASSERT_EQ(session_->Command("-deactivate"), 0);
  const auto asked = std::chrono::steady_clock::now();
  while (!ProcessesOf(program_).empty() && std::chrono::steady_clock::now() - asked < 5s)
    std::this_thread::sleep_for(10ms);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
  EXPECT_TRUE(ProcessesOf(program_).empty()) << "the program still runs 5 s after -deactivate";
  EXPECT_LT(took.count(), 1000) << "the program ended " << took.count() << " ms after -deactivate";
  EXPECT_EQ(session_->Log().find("tavrel: "), std::string::npos) << "the program complained:\n" << session_->Log();
}

}  // namespace
}  // namespace e2e
