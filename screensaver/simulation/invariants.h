// The rules' promises about the state, checked from outside: for tests and
// for tavrel-sim, which checks after every handler. Valid after the reset.
#pragma once
#include <string>
#include <vector>

#include "screensaver/simulation/state.h"

namespace tavrel {

// One line per broken promise; empty when the state is sound. Allocates only
// when something is wrong.
std::vector<std::string> CheckInvariants(const Simulation& sim);

}  // namespace tavrel
