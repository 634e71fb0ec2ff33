// tavrel as xsecurelock's saver, through the package's own saver_tavrel
// (packaging/linux/saver_tavrel), on a 1920 x 1080 Xvfb: the locker, run as
// nobody, shows the scene, laid out for the screen, and ending the locker
// ends the program with nothing left. (A test cannot type the password that
// would unlock it: xsecurelock ends on SIGTERM, as when its session ends.)
#include <gtest/gtest.h>
#include <signal.h>

#include <thread>

#include "tests/x11/scene_probe.h"
#include "tests/x11/x11_support.h"
#include "tests/x11/xscreensaver_session.h"

namespace e2e {
namespace {

constexpr Area kScreen{0, 0, 1920, 1080};

class XSecureLock : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!FileExists("/usr/bin/xsecurelock")) GTEST_SKIP() << "xsecurelock is not installed (scripts/setup installs it)";
    if (std::string why = NobodyUnavailable(); !why.empty()) GTEST_SKIP() << why;
    // As the package lays them out: the saver finds the program beside its own folder.
    saver_ = stage_.Copy(std::string(TAVREL_SOURCE_DIR) + "/packaging/linux/saver_tavrel", "xsecurelock/saver_tavrel");
    program_ = stage_.Copy(TavrelProgram(), "xscreensaver/tavrel");
    stage_.Copy(std::string(TAVREL_SOURCE_DIR) + "/data/TavrelData", "xscreensaver/TavrelData");
    log_ = stage_.path() + "/xsecurelock.log";
    locker_ = std::make_unique<Process>(
        AsNobody(x_, stage_.path(), {"xsecurelock"}, {"XSECURELOCK_SAVER=" + saver_}), std::vector<std::string>{},
        "", log_);
    ASSERT_TRUE(ShowsScene(x_, kScreen, "locked", 30s)) << "xsecurelock's output:\n" << ReadFile(log_);
  }

  Xvfb x_{kScreen.width, kScreen.height};
  ReadableStage stage_;
  std::string saver_, program_, log_;
  std::unique_ptr<Process> locker_;
};

TEST_F(XSecureLock, ShowsTheSceneAsItsSaver) {
  EXPECT_EQ(ProcessesOf(program_).size(), 1u) << "one run of the program on the one monitor";
  EXPECT_TRUE(locker_->Running());
  EXPECT_EQ(ReadFile(log_).find("tavrel: "), std::string::npos) << "the program complained:\n" << ReadFile(log_);
}

TEST_F(XSecureLock, EndingTheLockerEndsTheProgram) {
  ASSERT_FALSE(ProcessesOf(program_).empty());
  locker_->Signal(SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!ProcessesOf(program_).empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(ProcessesOf(program_).empty()) << "tavrel still runs 5 s after the locker was told to end";
  EXPECT_EQ(ReadFile(log_).find("tavrel: "), std::string::npos) << "the program complained:\n" << ReadFile(log_);
}

}  // namespace
}  // namespace e2e
