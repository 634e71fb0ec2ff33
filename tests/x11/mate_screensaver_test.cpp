// `tavrel -root` as the one theme of MATE's screensaver, from the package's
// own entry (packaging/linux/tavrel.desktop) on a 1920 x 1080 Xvfb:
// `mate-screensaver-command --activate` shows the scene laid out for the
// screen, `--deactivate` ends the program with nothing left.
#include <gtest/gtest.h>

#include <thread>

#include "tests/x11/mate_session.h"
#include "tests/x11/scene_probe.h"
#include "tests/x11/x11_support.h"

namespace e2e {
namespace {

constexpr Area kScreen{0, 0, 1920, 1080};

class MateScreensaver : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::string why = MateSession::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    session_ = std::make_unique<MateSession>(x_, TavrelProgram(),
                                             std::string(TAVREL_SOURCE_DIR) + "/packaging/linux/tavrel.desktop");
  }

  void ActivateAndWaitForTheScene() {
    ASSERT_EQ(session_->Command("--activate"), 0);
    ASSERT_TRUE(ShowsScene(x_, kScreen, "activated", 30s)) << "the daemon's log:\n" << session_->Log();
  }

  Xvfb x_{kScreen.width, kScreen.height};
  std::unique_ptr<MateSession> session_;
};

TEST_F(MateScreensaver, ActivateShowsTheScene) {
  ActivateAndWaitForTheScene();
  std::string state;
  session_->Command("--query", &state);
  EXPECT_NE(state.find("is active"), std::string::npos) << state;
  EXPECT_EQ(session_->Programs().size(), 1u) << "one run of the program";
}

TEST_F(MateScreensaver, DeactivateEndsTheProgram) {
  ActivateAndWaitForTheScene();
  ASSERT_FALSE(session_->Programs().empty());
  ASSERT_EQ(session_->Command("--deactivate"), 0);
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!session_->Programs().empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(session_->Programs().empty()) << "tavrel still runs 5 s after --deactivate";
  EXPECT_EQ(session_->Log().find("tavrel: "), std::string::npos) << "the program complained:\n" << session_->Log();
}

}  // namespace
}  // namespace e2e
