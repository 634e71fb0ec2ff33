// A surface shown again with the pixels it showed before it was hidden gets
// its buffer again: the car's subsurface after a stop, and a window shown
// again after it was hidden (tools: tests/wayland/overlay_probe.cpp).
#include <gtest/gtest.h>

#include <string>

#include "tests/wayland/wayland_support.h"

namespace e2e {
namespace {

struct Sequence {
  const char* name;
  int x, y;                   // a pixel that shows, once the sequence has run
  Screenshot::Pixel colour;   // what it shows
};

class ShownAgain : public OnSway, public ::testing::WithParamInterface<Sequence> {};

TEST_P(ShownAgain, GetsItsBufferAgain) {
  const Sequence& s = GetParam();
  SwaySession sway({"HEADLESS-1", 0, 0, 640, 480});
  ReadableStage stage;
  const std::string probe = stage.Copy(TAVREL_OVERLAY_PROBE, "tavrel-overlay-probe");
  Process shown(sway.AsNobody({probe, s.name}), {}, "", stage.path() + "/stderr");
  const bool seen = WaitUntil(
      [&] { return sway.Shot("HEADLESS-1", WaylandShotPath(s.name)).Near(s.x, s.y, s.colour); }, 10s, 200ms);
  EXPECT_TRUE(seen) << "(" << s.x << ", " << s.y << ") never showed the colour; stderr: "
                    << ReadFile(stage.path() + "/stderr");
  EXPECT_TRUE(shown.Running());
}

INSTANTIATE_TEST_SUITE_P(Surfaces, ShownAgain,
                         ::testing::Values(Sequence{"overlay", 125, 125, {255, 0, 0}},
                                           Sequence{"window", 320, 240, {0, 0, 255}}),
                         [](const ::testing::TestParamInfo<Sequence>& param_info) {
                           return std::string(param_info.param.name);
                         });

}  // namespace
}  // namespace e2e
