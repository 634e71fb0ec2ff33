// Building the simulation's state and putting it into its starting form.
#pragma once

#include "screensaver/simulation/random_source.h"
#include "screensaver/simulation/state.h"

namespace tavrel {

// A state as the scene window has it right after it is built: everything off,
// every person hidden, the car level with the lowest floor until the reset
// places it. Keeps the observer.
void InitSimulation(Simulation& sim, const SimulationGeometry& geometry);

// Clears every slot, call and lamp and stands the car level with a random
// floor (the reset's one draw), with the lamp pointing into the building.
void ResetSimulation(Simulation& sim, RandomSource& random);

}  // namespace tavrel
