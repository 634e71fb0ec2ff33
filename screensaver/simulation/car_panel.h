// Layout of the widgets that ride on the car, relative to the car's corner.
#pragma once
#include <cstdint>

#include "screensaver/simulation/state.h"

namespace tavrel {

// The panel's bounds for a car whose top is `car_top`.
CarPanel LayOutCarPanel(const SimulationGeometry& geometry, int32_t car_top);

// Lays the riding widgets out again around the car where it stands now;
// this removes whatever the per-tick shifting has left.
void PlaceCarPanel(Simulation& sim);

}  // namespace tavrel
