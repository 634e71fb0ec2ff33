// Foreseeing the car's quiet ticks: those that would only count the dwell on.
// Each case is checked against what the ticks then do.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "screensaver/simulation/quiet_ticks.h"
#include "screensaver/simulation/tests/fixture.h"

namespace tavrel {
namespace {

using namespace testing_support;

constexpr int kLimit = 30;

// The car level with `floor` as the tick that stood it there left it.
void Standing(Simulation& sim, int floor, int dwell) {
  PlaceCar(sim, floor, true, dwell);
  sim.AtFloor = true;
}

struct QuietCase {
  const char* name;
  std::function<void(Simulation&)> set_up;
  int quiet;  // what QuietCarTicks must say, up to kLimit
};

class QuietTicks : public ::testing::TestWithParam<QuietCase> {};

TEST_P(QuietTicks, ForeseesWhatTheTicksDo) {
  Simulation sim = MakeBuilding(2);
  EventLog log;
  sim.events = &log;
  GetParam().set_up(sim);
  const int quiet = QuietCarTicks(sim, kLimit);
  EXPECT_EQ(quiet, GetParam().quiet);
  EXPECT_TRUE(log.lines.empty()) << "what is foreseen happens to no observer";

  // So many ticks change the dwell count alone; the next one more, unless the limit cut it short.
  for (int i = 1; i <= quiet; ++i) {
    Simulation before = sim;
    ElvTimerTimer(sim);
    EXPECT_EQ(sim.StopTicks, before.StopTicks + 1) << "tick " << i;
    before.StopTicks = sim.StopTicks;
    EXPECT_TRUE(sim == before) << "tick " << i << " changed more than the dwell count";
  }
  if (quiet == kLimit) return;
  Simulation before = sim;
  ElvTimerTimer(sim);
  before.StopTicks = sim.StopTicks;
  EXPECT_FALSE(sim == before) << "the tick after the quiet ones changes something";
}

INSTANTIATE_TEST_SUITE_P(
    Simulation, QuietTicks,
    ::testing::Values(
        QuietCase{"AMovingCar", [](Simulation& s) { s.ElvDir = -1; }, 0},
        // Standing with riders after 4 ticks of dwell: 5 to 10 are quiet, the 11th leaves.
        QuietCase{"ADwellWithARider",
                  [](Simulation& s) {
                    Standing(s, 2, 4);
                    PlaceRider(s, 0, 0, 5);
                  },
                  6},
        QuietCase{"AnEmptyCarRestingWithNoCalls", [](Simulation& s) { Standing(s, 2, 11); }, kLimit},
        QuietCase{"SomeoneWaitingOnItsFloorGoingItsWay",
                  [](Simulation& s) {
                    Standing(s, 2, 20);
                    PlaceWaiting(s, 2, 0, 4);
                  },
                  0},
        QuietCase{"ACallElsewhereAfterTheDwell",
                  [](Simulation& s) {
                    Standing(s, 2, 20);
                    PlaceWaiting(s, 4, 0, 0);
                  },
                  0},
        QuietCase{"ACallElsewhereDuringTheDwell",
                  [](Simulation& s) {
                    Standing(s, 2, 7);
                    PlaceWaiting(s, 4, 0, 0);
                  },
                  3}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace tavrel
