// Outputs that come and go under `tavrel -fullscreen` and `-background` on
// sway: an output made while the program runs (`create_output`) gets a scene
// of its own, laid out for it; one given another mode or scale gets a scene
// laid out anew; the first output's scene shows on throughout; input over the
// added output's saver ends the run. sway 1.7 headless cannot take an output
// away again ("Failed to commit output"): the KWin cases do that.
#include <gtest/gtest.h>
#include <signal.h>

#include <ostream>
#include <thread>

#include "tests/wayland/wayland_support.h"

namespace e2e {
namespace {

struct OutputChange {
  const char* name;
  const char* mode;  // -fullscreen or -background
  Output added;      // made while the program runs
  Output changed;    // then set to this; no name: left as it is
  Area scene;        // what the last output shows: its logical size, at its scale
};

void PrintTo(const OutputChange& c, std::ostream* os) { *os << c.name; }

const OutputChange kOutputChanges[] = {
    {"fullscreen_added", "-fullscreen", {"", 1024, 0, 800, 600}, {}, {0, 0, 800, 600}},
    // 800 x 600 logical (at 640 x 400 the scene would not fit: the preview shows).
    {"fullscreen_added_at_scale_two", "-fullscreen", {"", 1024, 0, 800, 600, 2}, {}, {0, 0, 800, 600, 96, 2}},
    {"fullscreen_added_then_resized",
     "-fullscreen",
     {"", 1024, 0, 800, 600},
     {"HEADLESS-2", 1024, 0, 1280, 720},
     {0, 0, 1280, 720}},
    {"fullscreen_added_then_scaled",
     "-fullscreen",
     {"", 1024, 0, 1280, 800},
     {"HEADLESS-2", 1024, 0, 1280, 800, 2},
     {0, 0, 1280, 800, 96, 2}},
    {"background_added", "-background", {"", 1024, 0, 800, 600}, {}, {0, 0, 800, 600}},
    {"background_added_then_resized",
     "-background",
     {"", 1024, 0, 800, 600},
     {"HEADLESS-2", 1024, 0, 1280, 720},
     {0, 0, 1280, 720}},
};

class OutputsOnSway : public OnSway, public ::testing::WithParamInterface<OutputChange> {};

TEST_P(OutputsOnSway, GetAScene) {
  const OutputChange& c = GetParam();
  SwaySession sway({"HEADLESS-1", 0, 0, 1024, 768});
  sway.PointerTo(500, 300);
  StagedTavrel staged;
  TavrelOnSway tavrel(sway, staged, {c.mode});
  ASSERT_TRUE(ShowsSceneOn(sway, "HEADLESS-1", {0, 0, 1024, 768}, "first")) << "stderr: " << tavrel.Stderr();
  const Output added = sway.AddOutput(c.added);
  if (c.changed.name.empty()) {
    EXPECT_TRUE(ShowsSceneOn(sway, added.name, c.scene, "added")) << "stderr: " << tavrel.Stderr();
  } else {
    // The first layout shown, then the new one.
    const Area before{0, 0, c.added.width * c.added.scale, c.added.height * c.added.scale};
    ASSERT_TRUE(ShowsSceneOn(sway, added.name, before, "added")) << "stderr: " << tavrel.Stderr();
    sway.SetOutput(c.changed);
    EXPECT_TRUE(ShowsSceneOn(sway, added.name, c.scene, "changed")) << "stderr: " << tavrel.Stderr();
  }
  EXPECT_TRUE(ShowsSceneOn(sway, "HEADLESS-1", {0, 0, 1024, 768}, "first-after", 2s))
      << "stderr: " << tavrel.Stderr();
  ASSERT_TRUE(tavrel.Running()) << "stderr: " << tavrel.Stderr();
  EXPECT_EQ(tavrel.Stderr(), "");
  tavrel.Signal(SIGTERM);
  const auto code = tavrel.WaitForExit(5s);
  ASSERT_TRUE(code.has_value()) << "still running 5 s after SIGTERM";
  EXPECT_EQ(*code, 128 + SIGTERM);
}

INSTANTIATE_TEST_SUITE_P(Changes, OutputsOnSway, ::testing::ValuesIn(kOutputChanges),
                         [](const auto& p) { return std::string(p.param.name); });

using AddedOutput = OnSway;

TEST_F(AddedOutput, AClickOnItEndsTheSaver) {
  SwaySession sway({"HEADLESS-1", 0, 0, 1024, 768});
  sway.PointerTo(500, 300);
  StagedTavrel staged;
  TavrelOnSway tavrel(sway, staged, {"-fullscreen"});
  ASSERT_TRUE(ShowsSceneOn(sway, "HEADLESS-1", {0, 0, 1024, 768}, "first")) << "stderr: " << tavrel.Stderr();
  const Output added = sway.AddOutput({"", 1024, 0, 800, 600});
  ASSERT_TRUE(ShowsSceneOn(sway, added.name, {0, 0, 800, 600}, "added")) << "stderr: " << tavrel.Stderr();
  // Onto the added output's surface; the move there is the first it hears.
  sway.PointerTo(1024 + 400, 300);
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(tavrel.Running()) << "the move onto the added output ended it";
  sway.Click(1);
  const auto code = tavrel.WaitForExit(5s);
  ASSERT_TRUE(code.has_value()) << "still running 5 s after the click";
  EXPECT_EQ(*code, 0) << "stderr: " << tavrel.Stderr();
}

}  // namespace
}  // namespace e2e
