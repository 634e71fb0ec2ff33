/*
 * Brings a wave of newcomers to one random floor. The wave recounts the floor's occupied slots,
 * then offers slots from the lowest up to AddPassenger, which skips occupied ones and updates the
 * queue, the counts and the hall call. Draws run floor, count, then look and destination for each
 * newcomer, so reordering them changes what a given seed produces.
 */
#include "screensaver/simulation/arrivals.h"

#include "screensaver/simulation/events.h"

namespace tavrel {

void GeneratePassengers(Simulation& sim, RandomSource& random, PictureLoader& pictures) {
  const int f = random.Random(kFloors);
  const int n = sim.BuildingScene == 1 ? random.Random(11) : random.Random(2);

  int occupied = 0;
  for (const PassengerSlot& slot : sim.Slots[f]) occupied += slot.Active ? 1 : 0;
  sim.SlotCount[f] = occupied;

  if (n <= 0 || sim.SlotCount[f] >= kSlotsPerFloor) return;
  // With 7 slots taken and 5 newcomers drawn, three get in and the other two are dropped.
  if (n > kSlotsPerFloor - sim.SlotCount[f]) {
    for (int s = 0; s < kSlotsPerFloor; ++s) AddPassenger(sim, f, s, random, pictures);
    return;
  }
  const int target = sim.SlotCount[f] + n;
  for (int s = 0; s < kSlotsPerFloor; ++s) {
    AddPassenger(sim, f, s, random, pictures);
    if (sim.SlotCount[f] == target) break;
  }
}

void AddPassenger(Simulation& sim, int floor, int slot, RandomSource& random, PictureLoader& pictures) {
  PassengerSlot& a = sim.Slots[floor][slot];
  PersonPicture& p = sim.HitoImg[floor][slot];
  if (a.Active) return;
  a.Active = true;
  a.InCar = false;
  a.BoardOrder = 0;
  ++sim.QueueLen[floor];
  ++sim.SlotCount[floor];
  const SimulationGeometry& g = sim.geometry;
  // QueueLen already includes the newcomer, so the first in line stands right at the call column
  // and the third two widths further.
  p.left = g.call_column_right + g.person.width * (sim.QueueLen[floor] - 1);
  p.top = g.FloorY[floor] - g.person.height;
  a.QueuePos = sim.QueueLen[floor];

  const int look = random.Random(4);
  try {
    pictures.LoadPersonPicture(floor, slot, look);
  } catch (...) {
    // The stop logic expects every occupied slot to hold a destination on
    // another floor, so a newcomer without a picture is taken back out whole.
    a = PassengerSlot{};
    --sim.QueueLen[floor];
    --sim.SlotCount[floor];
    p.visible = false;
    throw;
  }
  p.look = look;
  p.visible = true;

  do {
    a.Dest = random.Random(kFloors);
  } while (a.Dest == floor);
  if (a.Dest > floor) {
    sim.UpCall[floor] = true;
  } else {
    sim.DownCall[floor] = true;
  }
  ++sim.tally.arrived;
  if (sim.events != nullptr) sim.events->Arrival(floor, slot, a.Dest);
}

}  // namespace tavrel
