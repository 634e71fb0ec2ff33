// `tavrel --idle SECONDS` on KWin, whose idle signal is ext_idle_notifier_v1:
// the saver after the idle time (on each output), input ends it and the
// process waits again, SIGTERM ends it while waiting and while showing.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include "tests/wayland/idle_support.h"
#include "tests/wayland/kwin_session.h"
#include "tests/wayland/wayland_support.h"

namespace e2e {
namespace {

class IdleOnKwin : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = KwinSession::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    kwin_ = std::make_unique<KwinSession>(Options());
  }
  virtual KwinOptions Options() const { return {1024, 768, 1, 1}; }
  std::unique_ptr<Process> Tavrel(const std::vector<std::string>& args) {
    std::vector<std::string> argv{staged_.program()};
    argv.insert(argv.end(), args.begin(), args.end());
    return std::make_unique<Process>(kwin_->AsNobody(argv), std::vector<std::string>{}, "",
                                     staged_.folder() + "/stderr");
  }
  std::string Said() const { return ReadFile(staged_.folder() + "/stderr"); }
  TakeShot Shot() const {
    return [this](const std::string& png) { return kwin_->Shot(png); };
  }

  StagedTavrel staged_;
  std::unique_ptr<KwinSession> kwin_;
};

constexpr Area kWhole{0, 0, 1024, 768};

TEST_F(IdleOnKwin, ShowsTheSaverWhenIdleEndsItOnInputAndShowsItAgain) {
  auto tavrel = Tavrel({"--idle", "2"});
  ASSERT_TRUE(ShowsSceneIn(Shot(), kWhole, "first")) << "stderr: " << Said();
  kwin_->Key(KEY_SPACE);
  ASSERT_TRUE(SceneGoneFrom(Shot(), kWhole, "ended")) << "stderr: " << Said();
  EXPECT_TRUE(tavrel->Running()) << "the waiting process ended with the saver; stderr: " << Said();
  ASSERT_TRUE(ShowsSceneIn(Shot(), kWhole, "again")) << "stderr: " << Said();
  EXPECT_EQ(Said(), "");
}

class IdleOnTwoKwinOutputs : public IdleOnKwin {
 protected:
  KwinOptions Options() const override { return {1024, 768, 2, 1}; }
};

TEST_F(IdleOnTwoKwinOutputs, TheSaverCoversEachOutput) {
  auto tavrel = Tavrel({"--idle", "2"});
  EXPECT_TRUE(ShowsSceneIn(Shot(), {0, 0, 1024, 768}, "left")) << "stderr: " << Said();
  EXPECT_TRUE(ShowsSceneIn(Shot(), {1024, 0, 1024, 768}, "right")) << "stderr: " << Said();
}

TEST_F(IdleOnKwin, SigtermEndsItWhileShowing) {
  auto tavrel = Tavrel({"--idle", "1"});
  ASSERT_TRUE(ShowsSceneIn(Shot(), kWhole, "scene")) << "stderr: " << Said();
  EXPECT_TRUE(EndsBySigtermWithin200ms(*tavrel)) << "stderr: " << Said();
}

TEST_F(IdleOnKwin, SigtermEndsItWhileWaiting) {
  auto tavrel = Tavrel({"--idle", "600"});
  ASSERT_TRUE(WaitsForIdle(*tavrel)) << "stderr: " << Said();
  EXPECT_TRUE(EndsBySigtermWithin200ms(*tavrel)) << "stderr: " << Said();
}

}  // namespace
}  // namespace e2e
