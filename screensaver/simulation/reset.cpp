/*
 * Builds the simulation state and puts it into its starting form. InitSimulation must run first,
 * because ResetSimulation takes its levels and panel layout from the stored geometry and keeps it.
 */
#include "screensaver/simulation/reset.h"

#include "screensaver/simulation/calls.h"
#include "screensaver/simulation/car_panel.h"

namespace tavrel {

void InitSimulation(Simulation& sim, const SimulationGeometry& geometry) {
  // Assigning a fresh Simulation would clear the observer pointer, so it is carried across.
  SimulationEvents* events = sim.events;
  sim = Simulation{};
  sim.events = events;
  sim.geometry = geometry;
  // Level reads the geometry, so it has to be stored before this.
  sim.CarTop = Level(sim, 0);
  PlaceCarPanel(sim);
}

void ResetSimulation(Simulation& sim, RandomSource& random) {
  for (int f = 0; f < kFloors; ++f) {
    for (int s = 0; s < kSlotsPerFloor; ++s) {
      sim.Slots[f][s] = PassengerSlot{};
      sim.HitoImg[f][s].visible = false;
    }
    sim.CarCall[f] = false;
    sim.QueueLen[f] = 0;
  }
  for (int f = 0; f < kFloors; ++f) {
    sim.UpCall[f] = false;
    sim.DownCall[f] = false;
  }
  sim.CurFloor = random.Random(kFloors);
  sim.ElvDir = 0;
  sim.KyakuCount = 0;
  sim.StopTicks = 0;
  for (bool& lamp : sim.FullLamp) lamp = false;
  sim.CarTop = Level(sim, sim.CurFloor);
  // Set directly: a reset is not a turn.
  sim.UpLamp = sim.CurFloor != kFloors - 1;
  sim.DownLamp = !sim.UpLamp;
  // Needs the new CarTop, since the panel is laid out from it.
  PlaceCarPanel(sim);
  ShowCount(sim);
  sim.ElvManinText = "";
}

}  // namespace tavrel
