// Which of the car's coming ticks would change nothing: the car dwelling or
// resting at a floor, counting the dwell and nothing else. A window that
// knows spares the program their wakes; they still run, later, before any
// other handler touches the state.
#pragma once

#include "screensaver/simulation/state.h"

namespace tavrel {

// How many of the car ticks after `sim` would change nothing but the dwell
// count if no other handler ran in between, counted up to `limit`.
int QuietCarTicks(const Simulation& sim, int limit);

}  // namespace tavrel
