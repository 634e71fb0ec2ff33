/*
 * Answers whether hall calls are lit and keeps the lamps and texts in step with the simulation's
 * state. Changes are made in the state itself; only a change of direction is also reported as an
 * event.
 */
#include "screensaver/simulation/calls.h"

#include "screensaver/simulation/events.h"

namespace tavrel {

bool HasCall(const Simulation& sim, int from_floor, int to_floor) {
  if (from_floor < 0) from_floor = 0;
  if (to_floor > kFloors - 1) to_floor = kFloors - 1;
  for (int f = from_floor; f <= to_floor; ++f) {
    if (f <= kFloors - 2 && sim.UpCall[f]) return true;
    if (f >= 1 && sim.DownCall[f]) return true;
  }
  return false;
}

void SwitchFullLamps(Simulation& sim, bool on) {
  for (bool& lamp : sim.FullLamp) lamp = on;
  sim.ElvManinText = on ? kManinText : "";
}

void ShowCount(Simulation& sim) {
  // Written by hand into the fixed buffer: a tick must not allocate.
  char digits[12];
  int n = 0;
  uint32_t value = static_cast<uint32_t>(sim.KyakuCount < 0 ? -sim.KyakuCount : sim.KyakuCount);
  // Digits come out lowest first and are copied back in reverse; the loop runs at least once, so
  // zero shows as 0.
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  char* out = sim.KyakuCountText;
  if (sim.KyakuCount < 0) *out++ = '-';
  while (n > 0) *out++ = digits[--n];
  for (const char* p = "人"; *p != '\0'; ++p) *out++ = *p;
  *out = '\0';
}

void SetDirectionLamps(Simulation& sim, bool up) {
  // Also true when both lamps were dark or both lit.
  bool turned = sim.UpLamp != up || sim.DownLamp == up;
  sim.UpLamp = up;
  sim.DownLamp = !up;
  if (turned && sim.events != nullptr) sim.events->Turn(sim.CurFloor, up);
}

}  // namespace tavrel
