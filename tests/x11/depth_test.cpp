// `tavrel` on screens of other depths than 24 bits: 16 (5-6-5, as VNC servers
// and thin clients run) and 30 (10-10-10) show the scene on the root window
// and full screen; an 8-bit PseudoColor screen ends it with exit code 1 and a
// message that says why.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/x11/scene_probe.h"
#include "tests/x11/x11_support.h"

namespace e2e {
namespace {

constexpr Area kScreen{0, 0, 1024, 768};

struct DepthCase {
  const char* name;
  int depth;
  const char* mode;
};

void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.name; }

const DepthCase kDepths[] = {
    {"depth16_root", 16, "-root"},
    {"depth16_fullscreen", 16, "-fullscreen"},
    {"depth30_root", 30, "-root"},
    {"depth30_fullscreen", 30, "-fullscreen"},
};

class SceneAtDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(SceneAtDepth, IsShown) {
  Xvfb x(kScreen.width, kScreen.height, ScreenDepth(kScreen.width, kScreen.height, GetParam().depth));
  Tavrel tavrel(x, {GetParam().mode});
  EXPECT_TRUE(ShowsScene(x, kScreen, "scene")) << "stderr: " << tavrel.Stderr();
  EXPECT_TRUE(tavrel.Running());
  EXPECT_EQ(tavrel.Stderr(), "");
}

INSTANTIATE_TEST_SUITE_P(Depths, SceneAtDepth, ::testing::ValuesIn(kDepths),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SceneAtDepth, PseudoColorEndsWithOneAndSaysWhy) {
  Xvfb x(640, 480, ScreenDepth(640, 480, 8));
  Tavrel tavrel(x, {"-root"});
  const auto code = tavrel.WaitForExit(10s);
  ASSERT_TRUE(code.has_value()) << "still running on a PseudoColor screen";
  EXPECT_EQ(*code, 1);
  const std::string said = tavrel.Stderr();
  EXPECT_EQ(said.rfind("tavrel: ", 0), 0u) << said;
  EXPECT_NE(said.find("PseudoColor"), std::string::npos) << said;
}

}  // namespace
}  // namespace e2e
