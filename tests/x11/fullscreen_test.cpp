// `tavrel -fullscreen`, the behaviour locker commands expect: a scene over
// each monitor, laid out for it, with the pointer hidden, ended with exit
// code 0 by a key, a click, or a mouse move after the first one, which is
// only recorded.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/x11/cursor_probe.h"
#include "tests/x11/randr_monitors.h"
#include "tests/x11/scene_probe.h"
#include "tests/x11/x11_support.h"

namespace e2e {
namespace {

constexpr Area kScreen{0, 0, 1024, 768};

void WaitForTheScene(const Xvfb& x, Tavrel& tavrel) {
  ASSERT_TRUE(ShowsScene(x, kScreen, "scene")) << "stderr: " << tavrel.Stderr();
}

struct Ender {
  const char* name;
  void (*act)(const Xvfb& x, Tavrel& tavrel);
};

void PrintTo(const Ender& c, std::ostream* os) { *os << c.name; }

const Ender kEnders[] = {
    {"key", [](const Xvfb& x, Tavrel&) { x.Key("a"); }},
    {"shift_alone", [](const Xvfb& x, Tavrel&) { x.Key("Shift_L"); }},
    {"left_click", [](const Xvfb& x, Tavrel&) { x.Click(1); }},
    {"right_click", [](const Xvfb& x, Tavrel&) { x.Click(3); }},
    {"second_mouse_move",
     [](const Xvfb& x, Tavrel& tavrel) {
       x.MouseMove(520, 310);
       // The first move only records where the pointer is. That it does not
       // end the scene only time can show: a second in which it may not end
       // (the wait ends early, and fails, if it does).
       ASSERT_FALSE(tavrel.WaitForExit(1s).has_value()) << "the first mouse move ended it";
       x.MouseMove(540, 330);
     }},
};

class FullscreenEndsOn : public ::testing::TestWithParam<Ender> {};

TEST_P(FullscreenEndsOn, Input) {
  Xvfb x(kScreen.width, kScreen.height);
  x.MouseMove(500, 300);
  Tavrel tavrel(x, {"-fullscreen"});
  WaitForTheScene(x, tavrel);
  ASSERT_TRUE(tavrel.Running());
  GetParam().act(x, tavrel);
  const auto code = tavrel.WaitForExit(5s);
  ASSERT_TRUE(code.has_value()) << "still running 5 s after the input";
  EXPECT_EQ(*code, 0) << "stderr: " << tavrel.Stderr();
}

INSTANTIATE_TEST_SUITE_P(Inputs, FullscreenEndsOn, ::testing::ValuesIn(kEnders),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Fullscreen, PointerIsHiddenWhileItRuns) {
  XvfbOptions with_cursor;
  with_cursor.cursor = true;
  Xvfb x(kScreen.width, kScreen.height, with_cursor);
  x.MouseMove(500, 300);
  ASSERT_TRUE(CursorIsVisible(x.display())) << "the server shows no cursor to begin with";
  Tavrel tavrel(x, {"-fullscreen"});
  WaitForTheScene(x, tavrel);
  EXPECT_FALSE(CursorIsVisible(x.display()));
  EXPECT_TRUE(tavrel.Running());
}

TEST(Fullscreen, CoversEachMonitorWithASceneLaidOutForIt) {
  // A smaller monitor on the left, the primary on the right, their tops level.
  const Area left{0, 0, 800, 600}, primary{800, 0, 1024, 768};
  Xvfb x(1824, 768);
  ASSERT_TRUE(SetMonitors(x, {left, primary}, 1)) << "the server has no RandR 1.5 monitors";
  Tavrel tavrel(x, {"-fullscreen"});
  EXPECT_TRUE(ShowsScene(x, primary, "primary")) << "stderr: " << tavrel.Stderr();
  EXPECT_TRUE(ShowsScene(x, left, "left")) << "stderr: " << tavrel.Stderr();
  EXPECT_TRUE(tavrel.Running());
}

}  // namespace
}  // namespace e2e
