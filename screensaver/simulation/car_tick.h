// One tick of the car (every 100 ms): motion and floor detection, then, when
// the car is level with a floor, the stop logic.
#pragma once

#include "screensaver/simulation/state.h"

namespace tavrel {

// The whole tick: MoveCar, then RunFloorLogic when AtFloor. Never allocates.
void ElvTimerTimer(Simulation& sim);

// First half: moves the car and its panel one step, finds CurFloor, pulls the
// car level when it is within a step of its floor, stops it at the end floors.
void MoveCar(Simulation& sim);

// Second half, at a floor: alighting, turning an empty car, boarding in queue
// order, then the dwell and the departure.
void RunFloorLogic(Simulation& sim);

}  // namespace tavrel
