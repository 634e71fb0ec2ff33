// The car's motion and floor detection: the first half of the car tick.
#include "screensaver/simulation/calls.h"
#include "screensaver/simulation/car_panel.h"
#include "screensaver/simulation/car_tick.h"

namespace tavrel {

void ElvTimerTimer(Simulation& sim) {
  MoveCar(sim);
  if (sim.AtFloor) RunFloorLogic(sim);
}

void MoveCar(Simulation& sim) {
  const int32_t speed = sim.geometry.ElvSpeed;
  const int32_t step = sim.ElvDir * speed;
  sim.CarTop += step;
  CarPanel& panel = sim.Panel;
  for (Rect& label : panel.ElvFloorLbl) label.top += step;
  panel.ElvUpBtn.top += step;
  panel.ElvDownBtn.top += step;
  panel.LblKyakuCount.top += step;
  panel.LblElvManin.top += step;

  const int32_t top = sim.CarTop;
  for (int i = 0; i < kFloors - 1; ++i) {
    if (Level(sim, i + 1) < top && top <= Level(sim, i)) sim.CurFloor = i;
  }
  if (top >= Level(sim, 0)) sim.CurFloor = 0;
  if (top <= Level(sim, kFloors - 1)) sim.CurFloor = kFloors - 1;

  // CurFloor is the floor at or below the car, so a car going up is caught
  // after reaching the level and one going down up to a step before it.
  const int32_t level = Level(sim, sim.CurFloor);
  if (level - speed < top && top < level + speed) {
    sim.AtFloor = true;
    sim.CarTop = level;
    PlaceCarPanel(sim);
  } else {
    sim.AtFloor = false;
  }

  if (sim.CarTop == Level(sim, 0)) {
    sim.ElvDir = 0;
    SetDirectionLamps(sim, true);
  }
  if (sim.CarTop == Level(sim, kFloors - 1)) {
    sim.ElvDir = 0;
    SetDirectionLamps(sim, false);
  }
}

}  // namespace tavrel
