// The car's motion: trip times, levelling at floors and the end floors.
#include <gtest/gtest.h>

#include "screensaver/simulation/tests/fixture.h"

namespace tavrel {
namespace {

using namespace testing_support;

// 1920 x 1080 at 96 DPI: floor lines 113 and 112 pixels apart, speed 7.
SimulationGeometry WideGeometry() {
  SimulationGeometry g = DesignGeometry();
  const int32_t floor_y[kFloors] = {1066, 953, 841, 728, 616, 503};
  for (int i = 0; i < kFloors; ++i) g.FloorY[i] = floor_y[i];
  g.ElvSpeed = 7;
  g.car = {134, 98};
  return g;
}

struct TripCase {
  const char* name;
  bool wide;
  int from, to;
  std::vector<int> level_ticks;  // ticks on which the car is level with a floor, the last at `to`
};

TEST(CarMotion, TripsTakeTheirTicksAndSeeEveryFloorOnTheWay) {
  const TripCase cases[] = {
      {"one floor up", false, 2, 3, {16}},
      {"one floor down", false, 3, 2, {16}},
      {"bottom floor up", false, 0, 1, {16}},
      {"top floor down", false, 5, 4, {16}},
      {"three floors up", false, 1, 4, {16, 32, 48}},
      {"three floors down", false, 4, 1, {16, 32, 48}},
      // Going up the car overshoots and is pulled back; going down it is
      // caught up to a step early, so the 113-pixel storey differs by a tick.
      {"wide storey up", true, 0, 1, {17}},
      {"wide storey down", true, 1, 0, {16}},
      {"wide two floors up", true, 1, 3, {16, 33}},
  };
  for (const TripCase& c : cases) {
    SCOPED_TRACE(c.name);
    Simulation sim = MakeBuilding(c.from);
    if (c.wide) {
      InitSimulation(sim, WideGeometry());
      ScriptedRandom random{c.from};
      ResetSimulation(sim, random);
    }
    const bool up = c.to > c.from;
    PlaceCar(sim, c.from, up);
    PlaceRider(sim, c.to == 0 ? 1 : 0, 0, c.to);
    sim.ElvDir = up ? -1 : 1;  // just departed

    std::vector<int> level_ticks;
    std::vector<int> level_floors;
    for (int tick = 1; tick <= 200 && level_floors.size() < c.level_ticks.size(); ++tick) {
      ElvTimerTimer(sim);
      ASSERT_TRUE(CheckInvariants(sim).empty()) << "tick " << tick;
      if (sim.AtFloor) {
        level_ticks.push_back(tick);
        level_floors.push_back(sim.CurFloor);
        EXPECT_EQ(sim.CarTop, Level(sim, sim.CurFloor));
        EXPECT_EQ(sim.Panel.LblKyakuCount, LayOutCarPanel(sim.geometry, sim.CarTop).LblKyakuCount);
      }
    }
    EXPECT_EQ(level_ticks, c.level_ticks);
    std::vector<int> expected_floors;
    for (int f = c.from; f != c.to;) expected_floors.push_back(f += up ? 1 : -1);
    EXPECT_EQ(level_floors, expected_floors);
    EXPECT_EQ(sim.ElvDir, 0);  // stopped by the rider's car call
  }
}

struct LevelCase {
  const char* name;
  int floor;         // the floor the car approaches or leaves
  int offset;        // car top before the tick, relative to Level(floor); positive is lower
  int dir;
  int cur_before;
  bool at_floor;
  int cur_after;
  int top_after;     // relative to Level(floor)
};

TEST(CarMotion, LevelsWithinOneStepOfAFloor) {
  const LevelCase cases[] = {
      {"up, lands 3 past the level", 3, 2, -1, 2, true, 3, 0},
      {"up, lands exactly", 3, 5, -1, 2, true, 3, 0},
      {"up, one pixel short", 3, 6, -1, 2, false, 2, 1},
      {"down, 4 above the level", 2, -9, 1, 2, true, 2, 0},
      {"down, exactly a step above", 2, -10, 1, 2, false, 2, -5},
      {"leaving upward is not levelled", 2, 0, -1, 2, false, 2, -5},
      {"leaving downward is not levelled", 2, 0, 1, 2, false, 1, 5},
      {"standing car is level every tick", 4, 0, 0, 4, true, 4, 0},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.name);
    Simulation sim = MakeBuilding(c.floor);
    PlaceCar(sim, c.floor, c.dir <= 0);
    sim.CarTop = Level(sim, c.floor) + c.offset;
    PlaceCarPanel(sim);
    sim.CurFloor = c.cur_before;
    sim.ElvDir = c.dir;
    ElvTimerTimer(sim);
    EXPECT_EQ(sim.AtFloor, c.at_floor);
    EXPECT_EQ(sim.CurFloor, c.cur_after);
    EXPECT_EQ(sim.CarTop - Level(sim, c.floor), c.top_after);
    EXPECT_EQ(sim.ElvDir, c.dir);  // levelling alone never stops a car
    EXPECT_EQ(sim.Panel.ElvDownBtn, LayOutCarPanel(sim.geometry, sim.CarTop).ElvDownBtn);
  }
}

TEST(CarMotion, EndFloorsStopTheCarAndPointItBackIntoTheBuilding) {
  for (bool top : {true, false}) {
    SCOPED_TRACE(top ? "top" : "bottom");
    const int end = top ? 5 : 0;
    const int start = top ? 4 : 1;
    Simulation sim = MakeBuilding(start);
    EventLog log;
    sim.events = &log;
    PlaceCar(sim, start, top);
    PlaceRider(sim, 2, 0, end);
    sim.ElvDir = top ? -1 : 1;
    EXPECT_EQ(TickUntil(sim, 40, [](const Simulation& s) { return s.AtFloor; }), 16);
    EXPECT_EQ(sim.CurFloor, end);
    EXPECT_EQ(sim.ElvDir, 0);
    EXPECT_EQ(sim.UpLamp, !top);
    EXPECT_EQ(sim.DownLamp, top);
    EXPECT_EQ(log.lines.front(), top ? "turn 5 down" : "turn 0 up");
    EXPECT_TRUE(CheckInvariants(sim).empty());
  }
}

}  // namespace
}  // namespace tavrel
