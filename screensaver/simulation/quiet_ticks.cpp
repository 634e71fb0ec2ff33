#include "screensaver/simulation/quiet_ticks.h"

#include "screensaver/simulation/car_tick.h"

namespace tavrel {

int QuietCarTicks(const Simulation& sim, int limit) {
  // A moving car moves on every tick; most ticks are such, and this is cheap.
  if (sim.ElvDir != 0 && sim.geometry.ElvSpeed != 0) return 0;
  Simulation ahead = sim;
  ahead.events = nullptr;  // what is foreseen happens to no observer
  int quiet = 0;
  for (; quiet < limit; ++quiet) {
    ElvTimerTimer(ahead);
    const int32_t dwell = ahead.StopTicks;
    ahead.StopTicks = sim.StopTicks;
    ahead.events = sim.events;
    if (ahead != sim) break;
    ahead.StopTicks = dwell;
    ahead.events = nullptr;
  }
  return quiet;
}

}  // namespace tavrel
