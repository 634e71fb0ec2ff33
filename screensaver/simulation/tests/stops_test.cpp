// Stops: alighting, turning an empty car, boarding in queue order, the full
// car, the dwell and the departure.
#include <gtest/gtest.h>

#include <algorithm>

#include "screensaver/simulation/tests/fixture.h"

namespace tavrel {
namespace {

using namespace testing_support;

class Stops : public testing::Test {
 protected:
  void Use(int car_floor) {
    sim = MakeBuilding(car_floor);
    log.lines.clear();
    sim.events = &log;
  }
  // One tick, then the state must still keep every promise.
  void Tick() {
    ElvTimerTimer(sim);
    const std::vector<std::string> violations = CheckInvariants(sim);
    EXPECT_TRUE(violations.empty()) << violations.front();
  }
  // Puts the car one step short of `floor`, moving toward it.
  void Arriving(int floor, bool up) {
    PlaceCar(sim, floor, up);
    sim.CarTop = Level(sim, floor) + (up ? 5 : -5);
    sim.CurFloor = up ? floor - 1 : floor;
    PlaceCarPanel(sim);
    sim.ElvDir = up ? -1 : 1;
  }

  Simulation sim;
  EventLog log;
};

TEST_F(Stops, RidersForTheFloorAllLeaveInOneTickAndTheFullLampsGoOut) {
  Use(2);
  Arriving(3, true);
  for (int s = 0; s < 3; ++s) PlaceRider(sim, 1, s, 3);
  for (int s = 3; s < 10; ++s) PlaceRider(sim, 0, s, 5);
  ASSERT_TRUE(sim.FullLamp[4]);
  Tick();
  EXPECT_EQ(sim.KyakuCount, 7);
  EXPECT_STREQ(sim.KyakuCountText, "7人");
  EXPECT_STREQ(sim.ElvManinText, "");
  EXPECT_FALSE(sim.FullLamp[0] || sim.FullLamp[5]);
  EXPECT_FALSE(sim.CarCall[3]);
  EXPECT_EQ(sim.ElvDir, 0);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"alight 1/0@3", "alight 1/1@3", "alight 1/2@3"}));
  EXPECT_EQ(sim.tally.alighted, 3u);
}

TEST_F(Stops, PassesFloorsWithNothingForItAndStopsForSomeoneGoingItsWay) {
  Use(1);
  Arriving(2, true);
  PlaceRider(sim, 0, 0, 5);
  PlaceWaiting(sim, 2, 0, 0);  // going the other way
  Tick();
  EXPECT_TRUE(sim.AtFloor);
  EXPECT_EQ(sim.ElvDir, -1);
  EXPECT_EQ(sim.QueueLen[2], 1);

  PlaceWaiting(sim, 3, 4, 4);
  EXPECT_EQ(TickUntil(sim, 20, [](const Simulation& s) { return s.AtFloor; }), 16);
  EXPECT_EQ(sim.CurFloor, 3);
  EXPECT_EQ(sim.ElvDir, 0);
  EXPECT_TRUE(sim.Slots[3][4].InCar);
  EXPECT_TRUE(sim.CarCall[4]);
  EXPECT_FALSE(sim.UpCall[3]);
}

TEST_F(Stops, BoardsInQueueOrderAndTheQueueClosesUp) {
  Use(3);
  PlaceCar(sim, 3, true);
  // Queue places 1, 2, 3 stand in slots 7, 2, 0; places 1 and 3 go up.
  PlaceWaiting(sim, 3, 7, 5);
  PlaceWaiting(sim, 3, 2, 1);
  PlaceWaiting(sim, 3, 0, 4);
  Tick();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"board 3/7->5", "board 3/0->4"}));
  const PassengerSlot& stays = sim.Slots[3][2];
  EXPECT_FALSE(stays.InCar);
  EXPECT_EQ(stays.QueuePos, 1);
  EXPECT_EQ(sim.HitoImg[3][2].left, 465);  // one person width to the left
  EXPECT_TRUE(sim.DownCall[3]);
  EXPECT_FALSE(sim.UpCall[3]);
  EXPECT_EQ(sim.QueueLen[3], 1);
  EXPECT_EQ(sim.KyakuCount, 2);
  EXPECT_STREQ(sim.KyakuCountText, "2人");
  EXPECT_TRUE(sim.CarCall[4] && sim.CarCall[5]);
  EXPECT_FALSE(sim.HitoImg[3][7].visible || sim.HitoImg[3][0].visible);
  EXPECT_EQ(sim.tally.boarded, 2u);
}

TEST_F(Stops, TheTenthRiderFillsTheCarAndTheRestStayQueued) {
  Use(2);
  PlaceCar(sim, 2, true);
  for (int s = 0; s < 9; ++s) PlaceRider(sim, 0, s, 5);
  PlaceWaiting(sim, 2, 5, 4);
  PlaceWaiting(sim, 2, 3, 3);
  PlaceWaiting(sim, 2, 8, 5);
  Tick();
  EXPECT_EQ(log.lines, std::vector<std::string>{"board 2/5->4"});
  EXPECT_EQ(sim.KyakuCount, 10);
  EXPECT_STREQ(sim.ElvManinText, "満員");
  for (bool lamp : sim.FullLamp) EXPECT_TRUE(lamp);
  EXPECT_TRUE(sim.UpCall[2]);
  EXPECT_EQ(sim.Slots[2][3].QueuePos, 1);
  EXPECT_EQ(sim.Slots[2][8].QueuePos, 2);
  EXPECT_EQ(sim.StopTicks, 0);  // the full-car exit skips the dwell

  // The dwell then runs its eleven ticks and the car leaves them behind.
  EXPECT_EQ(TickUntil(sim, 30, [](const Simulation& s) { return s.ElvDir != 0; }), 11);
  EXPECT_EQ(sim.ElvDir, -1);
  EXPECT_EQ(sim.QueueLen[2], 2);
  EXPECT_TRUE(sim.UpCall[2]);
}

TEST_F(Stops, AnEmptyCarTurnsForACallerOnItsFloorAndBoardsAtOnce) {
  Use(3);
  PlaceCar(sim, 3, true);
  PlaceWaiting(sim, 3, 0, 1);
  Tick();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"turn 3 down", "board 3/0->1"}));
  EXPECT_TRUE(sim.DownLamp);
  EXPECT_FALSE(sim.DownCall[3]);
}

TEST_F(Stops, AnEmptyCarDoesNotTurnWhileACallLiesAheadOfIt) {
  Use(2);
  PlaceCar(sim, 2, true, 11);  // idle: its dwell is long over
  PlaceWaiting(sim, 2, 0, 0);
  PlaceWaiting(sim, 4, 0, 5);
  Tick();
  EXPECT_EQ(log.lines, std::vector<std::string>{"depart 2 up"});
  EXPECT_EQ(sim.ElvDir, -1);
  EXPECT_TRUE(sim.DownCall[2]);
  EXPECT_EQ(sim.QueueLen[2], 1);
}

TEST_F(Stops, AnEmptyCarComingDownForAnUpCallTurnsOnArrival) {
  Use(4);
  Arriving(3, false);
  PlaceWaiting(sim, 3, 6, 5);
  Tick();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"turn 3 up", "board 3/6->5"}));
  EXPECT_TRUE(sim.UpLamp);
  EXPECT_EQ(sim.ElvDir, 0);
}

TEST_F(Stops, AnEmptyCarWithNothingToDoStaysAndCountsTicks) {
  Use(1);
  PlaceCar(sim, 1, true, 11);
  for (int i = 0; i < 50; ++i) Tick();
  EXPECT_EQ(sim.StopTicks, 61);
  EXPECT_EQ(sim.ElvDir, 0);
  EXPECT_EQ(sim.CarTop, Level(sim, 1));
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(Stops, AnIdleCarBoardsANewcomerOnItsFloorAndLeavesInTheSameTick) {
  Use(0);
  PlaceCar(sim, 0, true, 40);
  PlaceWaiting(sim, 0, 0, 4);
  Tick();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"board 0/0->4", "depart 0 up"}));
  EXPECT_EQ(sim.StopTicks, 0);

  // An idle car whose first call lights elsewhere leaves on the first tick that sees it.
  Use(5);
  PlaceCar(sim, 5, false, 40);
  Tick();
  PlaceWaiting(sim, 1, 2, 4);
  Tick();
  EXPECT_EQ(log.lines, std::vector<std::string>{"depart 5 down"});
  EXPECT_EQ(sim.ElvDir, 1);
}

TEST_F(Stops, ANewcomerDuringTheDwellBoardsWithoutRestartingIt) {
  Use(2);
  PlaceCar(sim, 2, true, 4);
  PlaceRider(sim, 0, 0, 5);
  PlaceWaiting(sim, 2, 1, 4);
  Tick();
  EXPECT_EQ(sim.StopTicks, 5);
  EXPECT_TRUE(sim.Slots[2][1].InCar);
  EXPECT_EQ(TickUntil(sim, 20, [](const Simulation& s) { return s.ElvDir != 0; }), 6);
}

TEST_F(Stops, TheLastRiderOutTurnsTheCarForThoseGoingBack) {
  Use(2);
  Arriving(3, true);
  PlaceRider(sim, 0, 0, 3);
  PlaceWaiting(sim, 3, 4, 1);
  Tick();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"alight 0/0@3", "turn 3 down", "board 3/4->1"}));
}

TEST_F(Stops, ANewcomerGoingTheOtherWayIsLeftWithItsCallLit) {
  Use(2);
  PlaceCar(sim, 2, true, 9);
  PlaceRider(sim, 0, 0, 5);
  PlaceWaiting(sim, 2, 3, 1);
  EXPECT_EQ(TickUntil(sim, 5, [](const Simulation& s) { return s.ElvDir != 0; }), 2);
  EXPECT_TRUE(sim.DownCall[2]);
  EXPECT_EQ(sim.QueueLen[2], 1);
  EXPECT_EQ(sim.KyakuCount, 1);
}

TEST_F(Stops, AFullCarPassesWaitingPassengersAndStopsOnlyForItsRiders) {
  Use(1);
  PlaceCar(sim, 1, true);
  for (int s = 0; s < 10; ++s) PlaceRider(sim, 0, s, 5);
  sim.ElvDir = -1;
  for (int f = 2; f <= 4; ++f) PlaceWaiting(sim, f, 0, 5);
  int stops = 0;
  for (int i = 0; i < 64; ++i) {
    Tick();
    if (sim.AtFloor && sim.ElvDir == 0) ++stops;
  }
  EXPECT_EQ(sim.CurFloor, 5);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(sim.tally.boarded, 0u);
  EXPECT_EQ(sim.tally.alighted, 10u);
}

struct DwellCase {
  int from, to;
  int standing_ticks;  // counting the tick of arrival and the tick of departure
};

TEST_F(Stops, FloorsPassedOnTheWayShortenTheDwell) {
  const DwellCase cases[] = {{0, 1, 11}, {0, 2, 10}, {0, 4, 8}, {5, 4, 11}, {5, 1, 8}, {4, 3, 11}, {1, 3, 10}};
  for (const DwellCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    Use(c.from);
    const bool up = c.to > c.from;
    PlaceCar(sim, c.from, up);
    PlaceRider(sim, c.from, 0, c.to);
    PlaceRider(sim, c.from, 1, up ? 5 : 0);
    sim.ElvDir = up ? -1 : 1;
    const int arrival = TickUntil(sim, 200, [&](const Simulation& s) { return s.ElvDir == 0; });
    ASSERT_GT(arrival, 0);
    EXPECT_EQ(sim.CurFloor, c.to);
    const int departure = TickUntil(sim, 200, [](const Simulation& s) { return s.ElvDir != 0; });
    EXPECT_EQ(departure + 1, c.standing_ticks);
  }
}

}  // namespace
}  // namespace tavrel
