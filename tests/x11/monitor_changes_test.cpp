// `tavrel -fullscreen` while RandR monitors come and go, and on monitors that
// mirror or hold one another: a monitor added gets a scene of its own laid
// out for it, one deleted loses its scene, one that changes size gets a new
// one, and every other scene goes on in the same window; input over a scene
// that came later ends the run as over the others. A mirror, or a monitor
// inside a larger one, gets no scene of its own; partly overlapping monitors
// get one each, the primary's on top where they share pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <thread>

#include "tests/x11/randr_monitors.h"
#include "tests/x11/scene_probe.h"
#include "tests/x11/x11_support.h"

namespace e2e {
namespace {

constexpr Area kLeft{0, 0, 800, 600}, kRight{800, 0, 800, 600};

bool Same(const Area& a, const Area& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Waits until the saver windows cover exactly these areas (in any order).
::testing::AssertionResult CoversExactly(const Xvfb& x, const std::vector<Area>& areas, std::vector<SaverWindow>* seen) {
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  for (;;) {
    *seen = SaverWindows(x);
    const bool all = seen->size() == areas.size() && std::all_of(areas.begin(), areas.end(), [&](const Area& a) {
                       return std::any_of(seen->begin(), seen->end(), [&](const SaverWindow& w) { return Same(w.area, a); });
                     });
    if (all) return ::testing::AssertionSuccess();
    if (std::chrono::steady_clock::now() > deadline)
      return ::testing::AssertionFailure() << "the saver windows are:" << Describe(*seen);
    std::this_thread::sleep_for(50ms);
  }
}

SaverWindow On(const std::vector<SaverWindow>& windows, const Area& a) {
  for (const SaverWindow& w : windows)
    if (Same(w.area, a)) return w;
  return {};
}

// A saver on two monitors side by side, the left one primary.
class SaverOnTwoMonitors : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SetMonitors(x, {kLeft, kRight}, 0)) << "the server has no RandR 1.5 monitors";
    tavrel = std::make_unique<Tavrel>(x, std::vector<std::string>{"-fullscreen"});
    ASSERT_TRUE(ShowsScene(x, kRight, "right_before")) << "stderr: " << tavrel->Stderr();
    ASSERT_TRUE(CoversExactly(x, {kLeft, kRight}, &before));
  }
  Xvfb x{1824, 768};  // room for the right one to grow
  std::unique_ptr<Tavrel> tavrel;
  std::vector<SaverWindow> before;
};

TEST(MonitorAdded, GetsASceneLaidOutForIt) {
  Xvfb x(1600, 600);
  ASSERT_TRUE(SetMonitors(x, {kLeft}, 0)) << "the server has no RandR 1.5 monitors";
  Tavrel tavrel(x, {"-fullscreen"});
  ASSERT_TRUE(ShowsScene(x, kLeft, "left_alone")) << "stderr: " << tavrel.Stderr();
  std::vector<SaverWindow> before, after;
  ASSERT_TRUE(CoversExactly(x, {kLeft}, &before));
  ASSERT_TRUE(SetMonitor(x, 1, kRight));
  EXPECT_TRUE(ShowsScene(x, kRight, "monitor_added")) << "stderr: " << tavrel.Stderr();
  ASSERT_TRUE(CoversExactly(x, {kLeft, kRight}, &after));
  EXPECT_EQ(On(after, kLeft), before.front()) << "the left scene was made again";
  EXPECT_TRUE(ShowsScene(x, kLeft, "left_after"));
  EXPECT_TRUE(tavrel.Running());
  EXPECT_EQ(tavrel.Stderr(), "");
}

TEST_F(SaverOnTwoMonitors, OneDeletedLosesItsSceneAndTheOtherGoesOn) {
  ASSERT_TRUE(DeleteMonitor(x, 1));
  std::vector<SaverWindow> after;
  ASSERT_TRUE(CoversExactly(x, {kLeft}, &after));
  EXPECT_EQ(after.front(), On(before, kLeft)) << "the left scene was made again";
  const Mismatches bare = WaitUntilShown(
      x,
      [](const Screenshot& shot) {
        return shot.Near(1200, 300, Screenshot::Pixel{0, 0, 0}, 0) ? Mismatches{} : Mismatches{"the right monitor is not bare"};
      },
      20s, ShotPath("right_deleted"));
  EXPECT_TRUE(bare.empty()) << Describe(bare);
  EXPECT_TRUE(ShowsScene(x, kLeft, "left_after"));
  EXPECT_TRUE(tavrel->Running());
}

TEST_F(SaverOnTwoMonitors, OneResizedGetsASceneLaidOutAnew) {
  const Area larger{800, 0, 1024, 768};
  ASSERT_TRUE(SetMonitor(x, 1, larger));
  std::vector<SaverWindow> after;
  ASSERT_TRUE(CoversExactly(x, {kLeft, larger}, &after));
  EXPECT_EQ(On(after, kLeft), On(before, kLeft)) << "the left scene was made again";
  EXPECT_TRUE(ShowsScene(x, larger, "right_resized")) << "stderr: " << tavrel->Stderr();
  EXPECT_TRUE(tavrel->Running());
}

struct Ender {
  const char* name;
  void (*act)(const Xvfb& x);
};

void PrintTo(const Ender& c, std::ostream* os) { *os << c.name; }

const Ender kEnders[] = {
    {"click", [](const Xvfb& x) { x.Click(1); }},
    {"two_moves",
     [](const Xvfb& x) {
       // The first position is only recorded; the second one differs.
       x.MouseMove(1220, 310);
       x.MouseMove(1240, 330);
     }},
};

class FullscreenEndsOnInputOverAnAddedMonitor : public ::testing::TestWithParam<Ender> {};

TEST_P(FullscreenEndsOnInputOverAnAddedMonitor, Input) {
  Xvfb x(1600, 600);
  ASSERT_TRUE(SetMonitors(x, {kLeft}, 0)) << "the server has no RandR 1.5 monitors";
  x.MouseMove(1200, 300);  // over the bare root, where the monitor will come
  Tavrel tavrel(x, {"-fullscreen"});
  ASSERT_TRUE(ShowsScene(x, kLeft, "left_alone")) << "stderr: " << tavrel.Stderr();
  ASSERT_TRUE(SetMonitor(x, 1, kRight));
  ASSERT_TRUE(ShowsScene(x, kRight, "added")) << "stderr: " << tavrel.Stderr();
  GetParam().act(x);
  const auto code = tavrel.WaitForExit(5s);
  ASSERT_TRUE(code.has_value()) << "still running 5 s after the input";
  EXPECT_EQ(*code, 0) << "stderr: " << tavrel.Stderr();
}

INSTANTIATE_TEST_SUITE_P(Inputs, FullscreenEndsOnInputOverAnAddedMonitor, ::testing::ValuesIn(kEnders),
                         [](const auto& p) { return std::string(p.param.name); });

// Monitors that mirror, hold or overlap one another, and the scenes they get.
struct Layout {
  const char* name;
  int width, height;  // the screen
  std::vector<Area> monitors;
  size_t primary;
  std::vector<Area> scenes;  // a saver window over each, and no other
  Area on_top;               // the scene the screen shows whole
};

void PrintTo(const Layout& c, std::ostream* os) { *os << c.name; }

const Layout kLayouts[] = {
    {"mirrored_pair", 800, 600, {kLeft, kLeft}, 1, {kLeft}, kLeft},
    {"smaller_inside_larger", 1024, 768, {{0, 0, 1024, 768}, kLeft}, 1, {{0, 0, 1024, 768}}, {0, 0, 1024, 768}},
    {"smaller_inside_away_from_the_corner", 1024, 768, {{0, 0, 1024, 768}, {100, 100, 800, 600}}, 0,
     {{0, 0, 1024, 768}}, {0, 0, 1024, 768}},
    {"partly_overlapping", 1400, 600, {kLeft, {600, 0, 800, 600}}, 0, {kLeft, {600, 0, 800, 600}}, kLeft},
};

class FullscreenScenesFor : public ::testing::TestWithParam<Layout> {};

TEST_P(FullscreenScenesFor, Monitors) {
  const Layout& c = GetParam();
  Xvfb x(c.width, c.height);
  ASSERT_TRUE(SetMonitors(x, c.monitors, c.primary)) << "the server has no RandR 1.5 monitors";
  Tavrel tavrel(x, {"-fullscreen"});
  EXPECT_TRUE(ShowsScene(x, c.on_top, c.name)) << "stderr: " << tavrel.Stderr();
  std::vector<SaverWindow> seen;
  EXPECT_TRUE(CoversExactly(x, c.scenes, &seen));
  EXPECT_TRUE(tavrel.Running());
}

INSTANTIATE_TEST_SUITE_P(Layouts, FullscreenScenesFor, ::testing::ValuesIn(kLayouts),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace e2e
