// `tavrel` where the compositor has no layer shell (GNOME's does not, and
// neither does weston, which stands in for it here): -fullscreen falls back to
// an xdg-shell full-screen window and says so, -background cannot be and
// ends with 1. weston runs headless as nobody; it offers no screen capture to
// other clients, so these cases read what the program says and how it ends.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/wayland/wayland_support.h"

namespace e2e {
namespace {

class NoLayerShell : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!FileExists("/usr/bin/weston")) GTEST_SKIP() << "weston is not installed (scripts/setup installs it)";
    if (const std::string why = CompositorAsNobodyUnavailable(); !why.empty()) GTEST_SKIP() << why;
    weston_ = std::make_unique<Process>(
        AsNobodyWith({"-u", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR=" + runtime_.path()},
                     {"weston", "--backend=headless-backend.so", "--socket=wayland-tavrel", "--idle-time=0",
                      "--width=1024", "--height=768"}),
        std::vector<std::string>{}, "", stderr_.path() + "/weston.log");
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (runtime_.Find("wayland-tavrel").empty()) {
      ASSERT_TRUE(weston_->Running()) << "weston ended";
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "weston made no socket";
      std::this_thread::sleep_for(50ms);
    }
  }

  // tavrel as nobody on weston, standard error kept; `env`: more of its environment.
  std::unique_ptr<Process> Tavrel(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    std::vector<std::string> argv{staged_.program()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> with{"XDG_RUNTIME_DIR=" + runtime_.path(), "WAYLAND_DISPLAY=wayland-tavrel"};
    with.insert(with.end(), env.begin(), env.end());
    return std::make_unique<Process>(AsNobodyWith(with, argv), std::vector<std::string>{}, "",
                                     stderr_.path() + "/stderr");
  }
  std::string Said() const { return ReadFile(stderr_.path() + "/stderr"); }

  NobodysRuntime runtime_;
  TempDir stderr_{"tavrel-weston-stderr"};
  StagedTavrel staged_;
  std::unique_ptr<Process> weston_;
};

// The notice in the program's language, as its other messages are.
struct FallbackCase {
  const char* name;
  std::vector<std::string> env;
  const char* told;
};

class NoLayerShellFallback : public NoLayerShell, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(NoLayerShellFallback, FullscreenFallsBackToAFullScreenWindowAndSaysSo) {
  auto tavrel = Tavrel({"-fullscreen"}, GetParam().env);
  const std::string told = GetParam().told;
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (Said().find(told) == std::string::npos && tavrel->Running() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(50ms);
  ASSERT_NE(Said().find(told), std::string::npos) << Said();
  EXPECT_TRUE(tavrel->Running()) << Said();
  tavrel->Signal(SIGTERM);
  const auto code = tavrel->WaitForExit(5s);
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 128 + SIGTERM) << Said();
}

INSTANTIATE_TEST_SUITE_P(
    Language, NoLayerShellFallback,
    ::testing::Values(
        FallbackCase{"English", {"LC_ALL=C"},
                     "tavrel: the compositor has no layer shell: a full-screen window on one output instead"},
        FallbackCase{"Japanese", {"LC_ALL=ja_JP.UTF-8"},
                     "tavrel: コンポジターにレイヤーシェルがないため、代わりに 1 つの出力に全画面のウィンドウを表示します"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(NoLayerShell, BackgroundEndsWithOneAndSaysWhy) {
  auto tavrel = Tavrel({"-background"});
  const auto code = tavrel->WaitForExit(20s);
  ASSERT_TRUE(code.has_value()) << "still running";
  EXPECT_EQ(*code, 1);
  EXPECT_NE(Said().find("tavrel: -background needs"), std::string::npos) << Said();
}

}  // namespace
}  // namespace e2e
