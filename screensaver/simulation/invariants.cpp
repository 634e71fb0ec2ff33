/*
 * Recomputes from the passenger slots what the calls, lamps, counters, texts and pictures should
 * be, and reports each mismatch as a line of text. CheckSlots covers each floor's slots and queue,
 * CheckCar the car and its riders; both write through one Report. The state is only read, and it
 * must be between handlers, since some fields hold other values while a pass is running.
 */
#include "screensaver/simulation/invariants.h"

#include <cstdio>
#include <cstring>

#include "screensaver/simulation/car_panel.h"

namespace tavrel {

namespace {

// Formats failures into the caller's vector, which it holds by reference, so the vector must
// outlive it.
class Report {
 public:
  explicit Report(std::vector<std::string>& out) : out_(out) {}

  template <typename... Args>
  void Fail(const char* format, Args... args) {
    char line[200];
    // snprintf cuts a longer message to fit the buffer and still terminates it.
    std::snprintf(line, sizeof line, format, args...);
    out_.emplace_back(line);
  }

 private:
  std::vector<std::string>& out_;
};

// Sorts each slot into free, riding or waiting and checks the fields that belong to that case.
// Along the way it gathers the queue length and hall calls the floor should have, and compares
// them after the slot loop.
void CheckSlots(const Simulation& sim, Report& report) {
  const SimulationGeometry& g = sim.geometry;
  for (int f = 0; f < kFloors; ++f) {
    bool wants_up = false;
    bool wants_down = false;
    unsigned queue_places = 0;  // bit q set: some waiting passenger stands at place q
    int waiting = 0;
    for (int s = 0; s < kSlotsPerFloor; ++s) {
      const PassengerSlot& a = sim.Slots[f][s];
      const PersonPicture& p = sim.HitoImg[f][s];
      if (!a.Active) {
        if (a.Dest != -1 || a.InCar || a.QueuePos != 0 || a.BoardOrder != 0 || p.visible) {
          report.Fail("free slot %d/%d: Dest %d InCar %d QueuePos %d BoardOrder %d visible %d", f, s,
                      a.Dest, a.InCar, a.QueuePos, a.BoardOrder, p.visible);
        }
        continue;
      }
      if (a.Dest < 0 || a.Dest >= kFloors || a.Dest == f) {
        report.Fail("slot %d/%d: destination %d", f, s, a.Dest);
        // Skipping is needed: the destination indexes CarCall below. The slot then goes uncounted,
        // so one bad destination can also bring up the floor totals.
        continue;
      }
      if (a.BoardOrder != 0) report.Fail("slot %d/%d: BoardOrder %d outside a pass", f, s, a.BoardOrder);
      if (a.InCar) {
        if (a.QueuePos != 0) report.Fail("rider %d/%d: QueuePos %d", f, s, a.QueuePos);
        if (p.visible) report.Fail("rider %d/%d: picture shown", f, s);
        // Covers one direction, that a rider has its call lit; CheckCar also finds a lit call
        // without riders.
        if (!sim.CarCall[a.Dest]) report.Fail("rider %d/%d: car call %d off", f, s, a.Dest);
        continue;
      }
      ++waiting;
      wants_up |= a.Dest > f;
      wants_down |= a.Dest < f;
      if (!p.visible) report.Fail("waiting %d/%d: picture hidden", f, s);
      if (a.QueuePos < 1 || a.QueuePos > sim.QueueLen[f]) {
        report.Fail("waiting %d/%d: QueuePos %d, queue %d", f, s, a.QueuePos, sim.QueueLen[f]);
      } else {
        if (queue_places & (1u << a.QueuePos)) report.Fail("floor %d: two at queue place %d", f, a.QueuePos);
        queue_places |= 1u << a.QueuePos;
      }
      // Place 1 touches the call column: with its right edge at 100 and persons 20 wide, place 3
      // starts at 140.
      const int32_t left = g.call_column_right + g.person.width * (a.QueuePos - 1);
      const int32_t top = g.FloorY[f] - g.person.height;
      if (p.left != left || p.top != top) {
        report.Fail("waiting %d/%d: picture at %d,%d, place %d is at %d,%d", f, s, p.left, p.top,
                    a.QueuePos, left, top);
      }
    }
    // Together with the range and duplicate checks this proves the queue has no gaps: three
    // waiting passengers at different places within 1..3 must fill all three.
    if (waiting != sim.QueueLen[f]) report.Fail("floor %d: QueueLen %d, %d waiting", f, sim.QueueLen[f], waiting);
    if (sim.UpCall[f] != wants_up) report.Fail("floor %d: up call %d, someone going up %d", f, sim.UpCall[f], wants_up);
    if (sim.DownCall[f] != wants_down) {
      report.Fail("floor %d: down call %d, someone going down %d", f, sim.DownCall[f], wants_down);
    }
  }
}

// Counts the riders from the slots first, then holds every figure, lamp and text on the car
// against that count.
void CheckCar(const Simulation& sim, Report& report) {
  int riders_to[kFloors] = {};
  int riders = 0;
  for (int f = 0; f < kFloors; ++f) {
    for (const PassengerSlot& a : sim.Slots[f]) {
      // The range test protects the index into riders_to; CheckSlots has already reported such a
      // slot.
      if (a.Active && a.InCar && a.Dest >= 0 && a.Dest < kFloors) {
        ++riders_to[a.Dest];
        ++riders;
      }
    }
  }
  for (int d = 0; d < kFloors; ++d) {
    if (sim.CarCall[d] != (riders_to[d] > 0)) report.Fail("car call %d: %d with %d riders for it", d, sim.CarCall[d], riders_to[d]);
  }
  if (sim.KyakuCount != riders || riders > kCarCapacity) {
    report.Fail("KyakuCount %d, %d riders", sim.KyakuCount, riders);
  }
  // Exactly one lamp is lit, even while the car stands still.
  if (sim.UpLamp == sim.DownLamp) report.Fail("direction lamps: up %d down %d", sim.UpLamp, sim.DownLamp);

  // Taken from KyakuCount, not from the counted riders, so a wrong count is reported once above
  // and the lamps and text are judged against the count they display.
  const bool full = sim.KyakuCount == kCarCapacity;
  for (int f = 0; f < kFloors; ++f) {
    if (sim.FullLamp[f] != full) report.Fail("full lamp %d: %d with %d riders", f, sim.FullLamp[f], sim.KyakuCount);
  }
  if (std::strcmp(sim.ElvManinText, full ? kManinText : "") != 0) {
    report.Fail("car's full text \"%s\" with %d riders", sim.ElvManinText, sim.KyakuCount);
  }
  char count[16];
  std::snprintf(count, sizeof count, "%d人", static_cast<int>(sim.KyakuCount));
  if (std::strcmp(sim.KyakuCountText, count) != 0) {
    report.Fail("count text \"%s\" with %d riders", sim.KyakuCountText, sim.KyakuCount);
  }

  if (sim.ElvDir < -1 || sim.ElvDir > 1) report.Fail("ElvDir %d", sim.ElvDir);
  if (sim.StopTicks < 0) report.Fail("StopTicks %d", sim.StopTicks);
  if (sim.CurFloor < 0 || sim.CurFloor >= kFloors) {
    report.Fail("CurFloor %d", sim.CurFloor);
    // Level would index FloorY with this value, so the position checks cannot run.
    return;
  }
  // CurFloor is the floor the car is at, or the one below it.
  const int32_t top = sim.CarTop;
  // Screen y grows downward, so a higher car has a smaller top. With levels 550 and 450 for floors
  // 0 and 1, tops 550 down to 451 belong to floor 0, and 450 is already floor 1. The top floor has
  // nothing above it and needs an exact match.
  const bool at_or_above = top <= Level(sim, sim.CurFloor);
  const bool below_next = sim.CurFloor == kFloors - 1 ? top == Level(sim, sim.CurFloor) : top > Level(sim, sim.CurFloor + 1);
  if (!at_or_above || !below_next) report.Fail("car top %d is not at or above floor %d", top, sim.CurFloor);

  // A fresh layout is compared exactly, so a single pixel of drift in one widget is enough to
  // fail.
  const CarPanel expected = LayOutCarPanel(sim.geometry, sim.CarTop);
  const CarPanel& panel = sim.Panel;
  bool same = panel.ElvUpBtn == expected.ElvUpBtn && panel.ElvDownBtn == expected.ElvDownBtn &&
              panel.LblKyakuCount == expected.LblKyakuCount && panel.LblElvManin == expected.LblElvManin;
  for (int i = 0; i < kFloors; ++i) same = same && panel.ElvFloorLbl[i] == expected.ElvFloorLbl[i];
  if (!same) report.Fail("car panel has drifted from the car at top %d", top);
}

}  // namespace

std::vector<std::string> CheckInvariants(const Simulation& sim) {
  std::vector<std::string> violations;
  Report report(violations);
  CheckSlots(sim, report);
  CheckCar(sim, report);
  return violations;
}

}  // namespace tavrel
