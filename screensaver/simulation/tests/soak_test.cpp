// Long seeded runs: every promise of the state holds after every handler, on
// several screens, in both scenes and with the clock switching between them;
// passengers are neither lost nor made up; runs do not share anything.
#include <gtest/gtest.h>

#include "screensaver/simulation/tests/fixture.h"

namespace tavrel {
namespace {

using namespace testing_support;

// Floor lines, speeds and car heights of three real screens.
std::vector<SimulationGeometry> Screens() {
  struct Screen {
    int32_t floor_y[kFloors];
    int32_t speed;
    Size car;
  };
  const Screen screens[] = {
      {{758, 678, 598, 518, 438, 358}, 5, {95, 70}},       // 1024 x 768
      {{1066, 953, 841, 728, 616, 503}, 7, {134, 98}},     // 1920 x 1080
      {{944, 819, 694, 569, 444, 319}, 8, {149, 110}},     // 1280 x 960 at 120 DPI
  };
  std::vector<SimulationGeometry> out;
  for (const Screen& s : screens) {
    // Only floor lines, speed and car size vary; the rest stays as on the design screen. On the
    // last two screens the storeys are not all multiples of the speed (113 = 16 * 7 + 1), so cars
    // there also need pulling level.
    SimulationGeometry g = DesignGeometry();
    for (int i = 0; i < kFloors; ++i) g.FloorY[i] = s.floor_y[i];
    g.ElvSpeed = s.speed;
    g.car = s.car;
    out.push_back(g);
  }
  return out;
}

// Passengers counted from the slots themselves, independently of the running tally they are
// compared with.
struct Census {
  uint64_t waiting = 0;
  uint64_t riding = 0;
};

Census Count(const Simulation& sim) {
  Census c;
  for (const auto& floor : sim.Slots) {
    for (const PassengerSlot& a : floor) {
      if (a.Active && a.InCar) ++c.riding;
      if (a.Active && !a.InCar) ++c.waiting;
    }
  }
  return c;
}

// Runs and checks after every handler; returns the number of broken promises.
uint64_t Soak(HeadlessRun& run, uint64_t ticks) {
  uint64_t violations = 0;
  std::string first;
  // Counts every broken promise but keeps the text of the first alone, since later ones may merely
  // follow from it.
  auto check = [&](const Simulation& sim) {
    const std::vector<std::string> found = CheckInvariants(sim);
    if (!found.empty() && first.empty()) first = found.front() + " at tick " + std::to_string(run.ticks());
    violations += found.size();
  };
  run.Start(check);
  run.Advance(ticks, check);
  EXPECT_EQ(violations, 0u) << first;
  const Census census = Count(run.sim);
  const SimulationTally& tally = run.sim.tally;
  // Everyone who arrived is waiting, riding or gone, and everyone who boarded is riding or gone.
  // With 3 waiting, 2 riding and 5 alighted, arrived must be 10 and boarded 7.
  EXPECT_EQ(tally.arrived, census.waiting + census.riding + tally.alighted);
  EXPECT_EQ(tally.boarded, census.riding + tally.alighted);
  return violations;
}

TEST(Soak, ManySeedsInBothScenesKeepEveryPromise) {
  const std::vector<SimulationGeometry> screens = Screens();
  uint64_t ticks = 0;
  uint64_t alighted = 0;
  for (uint64_t seed = 1; seed <= 36; ++seed) {
    for (int scene : {1, 2}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " scene " + std::to_string(scene));
      // The remainder picks the screen, so each of the three gets 12 of the 36 seeds, in both
      // scenes.
      HeadlessRun run(screens[seed % screens.size()], seed, scene);
      Soak(run, 30000);
      ticks += run.ticks();
      alighted += run.sim.tally.alighted;
    }
  }
  // 36 seeds * 2 scenes * 30000 ticks come to 2,160,000, a little above the bound.
  EXPECT_GE(ticks, 2000000u);
  EXPECT_GT(alighted, 10000u);  // the building was busy, not stuck
}

TEST(Soak, TheClockSwitchingScenesEveryMinute) {
  const std::vector<SimulationGeometry> screens = Screens();
  for (uint64_t seed = 100; seed < 106; ++seed) {
    SCOPED_TRACE(seed);
    // Scene 0 leaves the choice to the run's clock instead of fixing it.
    HeadlessRun run(screens[seed % screens.size()], seed, 0);
    Soak(run, 36000);  // an hour
  }
}

// Fails picture loads now and then, from its own generator.
class FlakyPictures final : public PictureLoader {
 public:
  // Having its own generator, a failure draw does not shift the sequence the run itself draws
  // from.
  explicit FlakyPictures(uint64_t seed) : random_(seed) {}
  void LoadPersonPicture(int, int, int) override {
    if (random_.Random(8) == 0) throw std::runtime_error("ビットマップイメージが不正です");
  }
  void LoadBuildingPicture(int) override {
    if (random_.Random(3) == 0) throw std::runtime_error("JPEG エラー #53");
  }

 private:
  Pcg32Random random_;
};

TEST(Soak, FailingPictureLoadsLeaveASoundState) {
  const std::vector<SimulationGeometry> screens = Screens();
  uint64_t failures = 0;
  for (uint64_t seed = 200; seed < 206; ++seed) {
    SCOPED_TRACE(seed);
    // Declared before the run, which is handed its address, so it is destroyed after it.
    FlakyPictures pictures(seed * 7);
    HeadlessRun run(screens[seed % screens.size()], seed, 0, &pictures);
    Soak(run, 36000);
    failures += run.failed_handlers();
  }
  // Without this the test would also pass if hardly any load had failed.
  EXPECT_GT(failures, 100u);
}

TEST(Soak, InterleavedRunsMatchTheirSoloTraces) {
  const SimulationGeometry geometry = DesignGeometry();
  auto solo = [&](uint64_t seed) {
    EventLog log;
    HeadlessRun run(geometry, seed, 0);
    // Attached before Start, so that events of the opening handlers are in the trace too.
    run.sim.events = &log;
    run.Start([](const Simulation&) {});
    run.Advance(20000, [](const Simulation&) {});
    return log.lines;
  };
  const std::vector<std::string> alone_a = solo(7);
  const std::vector<std::string> alone_b = solo(8);
  ASSERT_GT(alone_a.size(), 100u);
  // If both seeds gave the same trace, a mix-up between the two runs could not be seen below.
  ASSERT_NE(alone_a, alone_b);

  EventLog log_a, log_b;
  HeadlessRun a(geometry, 7, 0), b(geometry, 8, 0);
  a.sim.events = &log_a;
  b.sim.events = &log_b;
  a.Start([](const Simulation&) {});
  b.Start([](const Simulation&) {});
  // Alternating single ticks would expose shared state: a common generator, for instance, would
  // hand each run some of the other's draws. It also shows that 20000 advances of one tick equal
  // one advance of 20000.
  for (int i = 0; i < 20000; ++i) {
    a.Advance(1, [](const Simulation&) {});
    b.Advance(1, [](const Simulation&) {});
  }
  EXPECT_EQ(log_a.lines, alone_a);
  EXPECT_EQ(log_b.lines, alone_b);
}

}  // namespace
}  // namespace tavrel
