// `tavrel -fullscreen` on Wayland, the saver that idle daemons start: an
// overlay layer surface on every output, each laid out for its own output's
// size and scale, ended with 0 by a key, a click or a pointer move after the
// first one, which is only recorded.
#include <gtest/gtest.h>

#include <ostream>
#include <thread>

#include "tests/wayland/wayland_support.h"

namespace e2e {
namespace {

using Saver = OnSway;

TEST_F(Saver, CoversTwoOutputsOfDifferentSizesEachLaidOutForItsOwn) {
  SwaySession sway({"HEADLESS-1", 0, 0, 1280, 720});
  const Output second = sway.AddOutput({"", 1280, 0, 800, 600});
  StagedTavrel staged;
  TavrelOnSway tavrel(sway, staged, {"-fullscreen"});
  EXPECT_TRUE(ShowsSceneOn(sway, "HEADLESS-1", {0, 0, 1280, 720}, "HEADLESS-1")) << "stderr: " << tavrel.Stderr();
  EXPECT_TRUE(ShowsSceneOn(sway, second.name, {0, 0, 800, 600}, second.name)) << "stderr: " << tavrel.Stderr();
  EXPECT_TRUE(tavrel.Running());
}

TEST_F(Saver, ScaleTwoGivesTheSceneAtTwiceThePixels) {
  // 960 x 540 logical pixels at scale 2: a 1920 x 1080 panel. The scene is
  // the one of the logical size, every length twice as long in the panel's
  // pixels.
  SwaySession sway({"HEADLESS-1", 0, 0, 960, 540, 2});
  StagedTavrel staged;
  TavrelOnSway tavrel(sway, staged, {"-fullscreen"});
  EXPECT_TRUE(ShowsSceneOn(sway, "HEADLESS-1", {0, 0, 960, 540, 96, 2}, "scale2")) << "stderr: " << tavrel.Stderr();
}

struct Ender {
  const char* name;
  void (*act)(const SwaySession& sway, TavrelOnSway& tavrel);
};

void PrintTo(const Ender& c, std::ostream* os) { *os << c.name; }

const Ender kEnders[] = {
    {"key", [](const SwaySession& sway, TavrelOnSway&) { sway.Key("a"); }},
    {"shift_alone", [](const SwaySession& sway, TavrelOnSway&) { sway.Key("Shift_L"); }},
    {"left_click", [](const SwaySession& sway, TavrelOnSway&) { sway.Click(1); }},
    {"right_click", [](const SwaySession& sway, TavrelOnSway&) { sway.Click(3); }},
    {"second_pointer_move",
     [](const SwaySession& sway, TavrelOnSway& tavrel) {
       sway.PointerBy(20, 10);
       // The first move only records where the pointer is: the program must
       // still run after it has had ample time to end.
       std::this_thread::sleep_for(1s);
       ASSERT_TRUE(tavrel.Running()) << "the first pointer move ended it";
       sway.PointerBy(20, 10);
     }},
};

class SaverEndsOn : public Saver, public ::testing::WithParamInterface<Ender> {};

TEST_P(SaverEndsOn, Input) {
  SwaySession sway({"HEADLESS-1", 0, 0, 1024, 768});
  sway.PointerTo(500, 300);
  StagedTavrel staged;
  TavrelOnSway tavrel(sway, staged, {"-fullscreen"});
  ASSERT_TRUE(ShowsSceneOn(sway, "HEADLESS-1", {0, 0, 1024, 768}, "scene")) << "stderr: " << tavrel.Stderr();
  ASSERT_TRUE(tavrel.Running());
  GetParam().act(sway, tavrel);
  const auto code = tavrel.WaitForExit(5s);
  ASSERT_TRUE(code.has_value()) << "still running 5 s after the input";
  EXPECT_EQ(*code, 0) << "stderr: " << tavrel.Stderr();
}

INSTANTIATE_TEST_SUITE_P(Inputs, SaverEndsOn, ::testing::ValuesIn(kEnders),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace e2e
