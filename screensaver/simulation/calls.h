// Queries and switches on the lamps and calls that several rules share.
#pragma once

#include "screensaver/simulation/state.h"

namespace tavrel {

// Is any hall call lit on the floors from_floor..to_floor (both included)?
// An empty range gives false.
bool HasCall(const Simulation& sim, int from_floor, int to_floor);

// The six full lamps and the car's "満員" text go together.
void SwitchFullLamps(Simulation& sim, bool on);

// LblKyakuCount := KyakuCount in decimal followed by "人".
void ShowCount(Simulation& sim);

// Lights exactly one direction lamp; reports a turn when the lit one changes.
void SetDirectionLamps(Simulation& sim, bool up);

// Is a passenger with this destination going the car's way at floor c?
inline bool GoingCarsWay(const Simulation& sim, int dest, int c) {
  return (sim.UpLamp && dest > c) || (sim.DownLamp && dest < c);
}

}  // namespace tavrel
