// The reset and the hall-call query.
#include <gtest/gtest.h>

#include "screensaver/simulation/tests/fixture.h"

namespace tavrel {
namespace {

using namespace testing_support;

TEST(ResetSimulation, ClearsEverythingAndStandsTheCarOnTheDrawnFloor) {
  for (int floor = 0; floor < kFloors; ++floor) {
    SCOPED_TRACE(floor);
    Simulation sim;
    InitSimulation(sim, DesignGeometry());
    // Leave traces of an earlier run everywhere the reset must clear.
    PlaceWaiting(sim, 2, 3, 4);
    PlaceRider(sim, 1, 0, 5);
    SwitchFullLamps(sim, true);
    sim.ElvDir = 1;
    sim.StopTicks = 7;
    ScriptedRandom random{floor};
    ResetSimulation(sim, random);

    EXPECT_EQ(random.ranges(), std::vector<int32_t>{6});
    EXPECT_EQ(sim.CurFloor, floor);
    EXPECT_EQ(sim.CarTop, 758 - 80 * floor - 70);
    EXPECT_EQ(sim.Panel.ElvUpBtn.top, sim.CarTop + 25);
    EXPECT_EQ(sim.UpLamp, floor != 5);  // only the top floor points down
    EXPECT_EQ(sim.DownLamp, floor == 5);
    EXPECT_EQ(sim.ElvDir, 0);
    EXPECT_EQ(sim.StopTicks, 0);
    EXPECT_STREQ(sim.KyakuCountText, "0人");
    EXPECT_STREQ(sim.ElvManinText, "");
    for (int f = 0; f < kFloors; ++f) {
      EXPECT_FALSE(sim.UpCall[f] || sim.DownCall[f] || sim.CarCall[f] || sim.FullLamp[f]);
      EXPECT_EQ(sim.QueueLen[f], 0);
      for (int s = 0; s < kSlotsPerFloor; ++s) EXPECT_FALSE(sim.HitoImg[f][s].visible);
    }
    EXPECT_TRUE(CheckInvariants(sim).empty());
  }
}

struct HasCallCase {
  const char* lit;  // "u3" up call of floor 3, "d5" down call of floor 5
  int from, to;
  bool expected;
};

TEST(HasCall, CoversBothEndsOfTheRangeAndNothingOutsideIt) {
  const HasCallCase cases[] = {
      {"d5", 3, 5, true},   {"u0", 0, 2, true},   {"u0", 1, 5, false}, {"d5", 0, 4, false},
      {"u2", 2, 2, true},   {"d2", 2, 2, true},   {"u2", 3, 5, false}, {"d3", 0, 2, false},
      {"u0", 0, -1, false}, {"d5", 6, 5, false},  {"", 0, 5, false},   {"u4", 4, 5, true},
  };
  for (const HasCallCase& c : cases) {
    SCOPED_TRACE(std::string(c.lit) + " in " + std::to_string(c.from) + ".." + std::to_string(c.to));
    Simulation sim = MakeBuilding(0);
    if (c.lit[0] != '\0') (c.lit[0] == 'u' ? sim.UpCall : sim.DownCall)[c.lit[1] - '0'] = true;
    EXPECT_EQ(HasCall(sim, c.from, c.to), c.expected);
  }
  // Calls below floor 0 and above floor 5 never exist, whatever is lit.
  Simulation all = MakeBuilding(0);
  for (int f = 0; f < kFloors; ++f) {
    all.UpCall[f] = f <= 4;
    all.DownCall[f] = f >= 1;
  }
  EXPECT_FALSE(HasCall(all, 0, -1));
  EXPECT_FALSE(HasCall(all, 6, 5));
}

}  // namespace
}  // namespace tavrel
