// The stop logic: the second half of the car tick, run while the car is level
// with a floor. It is the whole dispatching policy: one direction at a time,
// pick up only those going that way, turn at the end floors or when empty.
#include "screensaver/simulation/calls.h"
#include "screensaver/simulation/car_tick.h"
#include "screensaver/simulation/events.h"

namespace tavrel {

namespace {

void Alight(Simulation& sim, int c) {
  if (!sim.CarCall[c]) return;
  sim.ElvDir = 0;
  sim.CarCall[c] = false;
  for (int f = 0; f < kFloors; ++f) {
    for (int s = 0; s < kSlotsPerFloor; ++s) {
      PassengerSlot& a = sim.Slots[f][s];
      if (!a.InCar || a.Dest != c) continue;
      --sim.KyakuCount;
      if (sim.KyakuCount < kCarCapacity) SwitchFullLamps(sim, false);
      ShowCount(sim);
      a.InCar = false;
      a.Dest = -1;
      a.Active = false;
      ++sim.tally.alighted;
      if (sim.events != nullptr) sim.events->Alight(f, s, c);
    }
  }
}

void TurnEmptyCar(Simulation& sim, int c) {
  if (sim.KyakuCount != 0 || c < 1 || c > kFloors - 2) return;
  if (sim.UpLamp && !sim.UpCall[c] && sim.DownCall[c] && !HasCall(sim, c + 1, kFloors - 1)) {
    sim.ElvDir = 0;
    SetDirectionLamps(sim, false);
  }
  if (sim.DownLamp && sim.UpCall[c] && !sim.DownCall[c] && !HasCall(sim, 0, c - 1)) {
    sim.ElvDir = 0;
    SetDirectionLamps(sim, true);
  }
}

// Lights the hall call of floor c for the direction the car serves.
void SetCallForLamp(Simulation& sim, int c, bool lit) {
  if (sim.UpLamp) sim.UpCall[c] = lit;
  if (sim.DownLamp) sim.DownCall[c] = lit;
}

// Returns false when the car became full: the tick ends there.
bool Board(Simulation& sim, int c) {
  if (sim.KyakuCount >= kCarCapacity) return true;
  PassengerSlot* const slots = sim.Slots[c];

  int n = 0;
  for (int s = 0; s < kSlotsPerFloor; ++s) {
    PassengerSlot& a = slots[s];
    if (!a.Active || a.InCar || !GoingCarsWay(sim, a.Dest, c)) continue;
    sim.ElvDir = 0;
    ++n;
    a.BoardOrder = 1;
    for (int t = 0; t < kSlotsPerFloor; ++t) {
      const PassengerSlot& b = slots[t];
      if (t != s && b.Dest >= 0 && !b.InCar && b.QueuePos < a.QueuePos && GoingCarsWay(sim, b.Dest, c)) {
        ++a.BoardOrder;
      }
    }
  }

  const int32_t person_width = sim.geometry.person.width;
  for (int k = 1; k <= n; ++k) {
    for (int s = 0; s < kSlotsPerFloor; ++s) {
      PassengerSlot& a = slots[s];
      if (a.BoardOrder != k) continue;
      SetCallForLamp(sim, c, false);
      a.InCar = true;
      --sim.QueueLen[c];
      sim.HitoImg[c][s].visible = false;
      for (int t = 0; t < kSlotsPerFloor; ++t) {
        PassengerSlot& b = slots[t];
        if (t != s && a.QueuePos < b.QueuePos) {
          --b.QueuePos;
          sim.HitoImg[c][t].left -= person_width;
        }
        // Those still selected keep their call lit in case the car fills up.
        if (b.BoardOrder >= 1 && !b.InCar) SetCallForLamp(sim, c, true);
      }
      a.QueuePos = 0;
      a.BoardOrder = 0;
      ++sim.KyakuCount;
      ShowCount(sim);
      sim.CarCall[a.Dest] = true;
      ++sim.tally.boarded;
      if (sim.events != nullptr) sim.events->Board(c, s, a.Dest);

      if (sim.KyakuCount == kCarCapacity) {
        SwitchFullLamps(sim, true);
        for (PassengerSlot& b : sim.Slots[c]) {
          if (b.Active && !b.InCar && b.BoardOrder >= 1) b.BoardOrder = 0;
        }
        return false;
      }
      SwitchFullLamps(sim, false);
    }
  }
  return true;
}

void Depart(Simulation& sim) {
  if (sim.UpLamp) {
    sim.ElvDir = -1;
  } else if (sim.DownLamp) {
    sim.ElvDir = 1;
  }
  sim.StopTicks = 0;
  if (sim.events != nullptr) sim.events->Departure(sim.CurFloor, sim.ElvDir);
}

void DwellAndDepart(Simulation& sim, int c) {
  ++sim.StopTicks;
  if (sim.StopTicks <= 10) return;
  if (sim.KyakuCount > 0) {
    Depart(sim);
    return;
  }
  // Calls on the car's own floor do not count: boarding has served them.
  bool somewhere_to_go = false;
  if (c == 0) {
    somewhere_to_go = HasCall(sim, 1, kFloors - 1);
  } else if (c == kFloors - 1) {
    somewhere_to_go = HasCall(sim, 0, kFloors - 2);
  } else if (HasCall(sim, 0, c - 1)) {
    somewhere_to_go = true;
    if (!HasCall(sim, c + 1, kFloors - 1) && sim.UpLamp) SetDirectionLamps(sim, false);
  } else if (HasCall(sim, c + 1, kFloors - 1)) {
    somewhere_to_go = true;
    if (sim.DownLamp) SetDirectionLamps(sim, true);
  }
  if (somewhere_to_go) Depart(sim);
}

}  // namespace

void RunFloorLogic(Simulation& sim) {
  const int c = sim.CurFloor;
  Alight(sim, c);
  TurnEmptyCar(sim, c);
  if (!Board(sim, c)) return;
  DwellAndDepart(sim, c);
}

}  // namespace tavrel
