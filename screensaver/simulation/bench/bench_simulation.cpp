// Cost of the simulation: one car tick that runs a boarding pass, and a whole
// simulated day (864,000 car ticks and 28,800 arrivals waves).
#include <benchmark/benchmark.h>

#include <vector>

#include "screensaver/scene/geometry.h"
#include "screensaver/simulation/simulation.h"

namespace tavrel {
namespace {

SimulationGeometry DesignScreen() { return ComputeSceneGeometry({1024, 768, 96}, {32, 16}).simulation; }

// A car standing at floor 2 with three riders and five people queued, three of
// them going its way: the next tick alights nobody and boards three.
Simulation BoardingStop() {
  Simulation sim;
  InitSimulation(sim, DesignScreen());
  Pcg32Random random(1);
  ResetSimulation(sim, random);
  sim.CurFloor = 2;
  sim.CarTop = Level(sim, 2);
  PlaceCarPanel(sim);
  sim.UpLamp = true;
  sim.DownLamp = false;
  const int dests[] = {5, 0, 4, 1, 3};
  for (int s = 0; s < 5; ++s) {
    PassengerSlot& a = sim.Slots[2][s];
    a = PassengerSlot{true, dests[s], false, ++sim.QueueLen[2], 0};
    sim.HitoImg[2][s] = {sim.geometry.call_column_right + sim.geometry.person.width * s,
                         sim.geometry.FloorY[2] - sim.geometry.person.height, true, 0};
    (dests[s] > 2 ? sim.UpCall : sim.DownCall)[2] = true;
  }
  for (int s = 0; s < 3; ++s) {
    sim.Slots[0][s] = PassengerSlot{true, 5, true, 0, 0};
    ++sim.KyakuCount;
  }
  sim.CarCall[5] = true;
  ShowCount(sim);
  return sim;
}

void BM_CarTickWithBoarding(benchmark::State& state) {
  const Simulation start = BoardingStop();
  constexpr size_t kBatch = 1024;
  std::vector<Simulation> batch(kBatch, start);
  size_t next = 0;
  for (auto _ : state) {
    if (next == kBatch) {
      state.PauseTiming();
      std::fill(batch.begin(), batch.end(), start);
      next = 0;
      state.ResumeTiming();
    }
    ElvTimerTimer(batch[next]);
    benchmark::DoNotOptimize(batch[next].KyakuCount);
    ++next;
  }
  if (batch[0].tally.boarded != 3) state.SkipWithError("the tick did not board three");
}
BENCHMARK(BM_CarTickWithBoarding);

void BM_SimulatedDay(benchmark::State& state) {
  const SimulationGeometry geometry = DesignScreen();
  uint64_t seed = 1;
  for (auto _ : state) {
    HeadlessRun run(geometry, seed++, 0);
    run.Start([](const Simulation&) {});
    run.Advance(864000, [](const Simulation&) {});
    if (run.waves() != 28800) state.SkipWithError("wrong number of waves");
    benchmark::DoNotOptimize(run.sim.tally.alighted);
  }
}
BENCHMARK(BM_SimulatedDay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrel

BENCHMARK_MAIN();
