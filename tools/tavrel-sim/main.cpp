// tavrel-sim: runs the elevator simulation headless on one screen's geometry,
// checks every promise of the state after every handler, and prints a summary
// (and, with --trace, one line per event before it).
#include <cstdio>
#include <string>
#include <vector>

#include "screensaver/scene/geometry.h"
#include "screensaver/simulation/simulation.h"
#include "tools/tavrel-sim/options.h"

namespace {

// "満員" in 16-pixel bold: the widget layer measures it; the simulation only
// needs its height, which fixes where the text rides on the car.
constexpr tavrel::Size kManinTextSize{32, 16};

class TracePrinter final : public tavrel::SimulationEvents {
 public:
  explicit TracePrinter(const tavrel::HeadlessRun& run) : run_(run) {}
  void Arrival(int floor, int slot, int dest) override {
    std::printf("tick=%llu arrival floor=%d slot=%d dest=%d\n", Tick(), floor, slot + 1, dest);
  }
  void Board(int floor, int slot, int dest) override {
    std::printf("tick=%llu board floor=%d slot=%d dest=%d\n", Tick(), floor, slot + 1, dest);
  }
  void Alight(int floor, int slot, int at) override {
    std::printf("tick=%llu alight floor=%d from=%d slot=%d\n", Tick(), at, floor, slot + 1);
  }
  void Departure(int floor, int dir) override {
    std::printf("tick=%llu departure floor=%d dir=%s\n", Tick(), floor, dir < 0 ? "up" : "down");
  }
  void Turn(int floor, bool up) override {
    std::printf("tick=%llu turn floor=%d lamp=%s\n", Tick(), floor, up ? "up" : "down");
  }

 private:
  unsigned long long Tick() const { return run_.ticks(); }
  const tavrel::HeadlessRun& run_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::optional<tavrel_sim::Options> options = tavrel_sim::ParseOptions(args);
  if (!options) {
    std::fputs(tavrel_sim::kUsage, stderr);
    return 2;
  }

  const tavrel::SceneGeometry scene =
      tavrel::ComputeSceneGeometry({options->width, options->height, options->dpi}, kManinTextSize);
  tavrel::HeadlessRun run(scene.simulation, options->seed, options->scene);
  TracePrinter trace(run);
  if (options->trace) run.sim.events = &trace;

  uint64_t violations = 0;
  int reported = 0;
  auto check = [&](const tavrel::Simulation& sim) {
    const std::vector<std::string> found = tavrel::CheckInvariants(sim);
    violations += found.size();
    for (const std::string& line : found) {
      if (reported++ < 20) std::fprintf(stderr, "tick=%llu violation: %s\n", static_cast<unsigned long long>(run.ticks()), line.c_str());
    }
  };
  run.Start(check);
  run.Advance(options->ticks, check);

  uint64_t waiting = 0;
  uint64_t riding = 0;
  for (const auto& floor : run.sim.Slots) {
    for (const tavrel::PassengerSlot& a : floor) {
      if (a.Active) ++(a.InCar ? riding : waiting);
    }
  }
  const tavrel::SimulationTally& tally = run.sim.tally;
  std::printf("ticks=%llu waves=%llu arrived=%llu boarded=%llu alighted=%llu waiting=%llu riding=%llu violations=%llu\n",
              static_cast<unsigned long long>(run.ticks()), static_cast<unsigned long long>(run.waves()),
              static_cast<unsigned long long>(tally.arrived), static_cast<unsigned long long>(tally.boarded),
              static_cast<unsigned long long>(tally.alighted), static_cast<unsigned long long>(waiting),
              static_cast<unsigned long long>(riding), static_cast<unsigned long long>(violations));
  return violations > 0 ? 1 : 0;
}
