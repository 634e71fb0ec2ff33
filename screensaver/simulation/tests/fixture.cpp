/*
 * Puts a simulation into a known state and stands in for its random source, picture loader and
 * observer. MakeBuilding comes first, since it stores the geometry that the placing helpers read.
 * Those helpers then write the state directly, keeping counts, calls, lamps and pictures in step
 * so that CheckInvariants still holds. They do not check for a free slot, so the caller must name
 * one.
 */
#include "screensaver/simulation/tests/fixture.h"

#include <gtest/gtest.h>

namespace tavrel::testing_support {

SimulationGeometry DesignGeometry() {
  SimulationGeometry g;
  // Storeys of 80 pixels at speed 5 take exactly 16 ticks, with no overshoot to correct.
  for (int i = 0; i < kFloors; ++i) g.FloorY[i] = 758 - 80 * i;
  g.ElvSpeed = 5;
  g.car_left = 335;
  g.car = {95, 70};
  g.call_column_right = 465;
  g.person = {18, 50};
  g.floor_label_left = 10;
  g.floor_label_top = 5;
  g.lamp_left = 5;
  g.lamp_top = 25;
  g.manin_left = 6;
  g.floor_label = {11, 16};
  g.lamp_button = {25, 25};
  g.kyaku_count = {30, 41};
  g.elv_manin = {32, 16};
  return g;
}

int32_t ScriptedRandom::Random(int32_t n) {
  // Recorded before the script is checked, so a draw that throws still shows up in the ranges.
  ranges_.push_back(n);
  if (draws_.empty()) throw std::logic_error("unexpected draw of random " + std::to_string(n));
  int32_t value = draws_.front();
  draws_.pop_front();
  EXPECT_GE(value, 0);
  EXPECT_LT(value, n) << "scripted draw out of range";
  return value;
}

void RecordingPictures::LoadPersonPicture(int floor, int slot, int look) {
  // Failed attempts are numbered too, so the numbers in fail_person can run ahead of the recorded
  // loads.
  const int attempt = person_attempts++;
  for (int f : fail_person) {
    if (f == attempt) throw std::runtime_error("ファイル Hito.bmp は開けません");
  }
  person_loads.push_back({floor, slot, look});
}

void RecordingPictures::LoadBuildingPicture(int scene) {
  if (fail_building) throw std::runtime_error("ファイル Billding.jpg は開けません");
  building_loads.push_back(scene);
}

void EventLog::Arrival(int floor, int slot, int dest) {
  lines.push_back("arrival " + std::to_string(floor) + "/" + std::to_string(slot) + "->" + std::to_string(dest));
}
void EventLog::Board(int floor, int slot, int dest) {
  lines.push_back("board " + std::to_string(floor) + "/" + std::to_string(slot) + "->" + std::to_string(dest));
}
void EventLog::Alight(int floor, int slot, int at) {
  lines.push_back("alight " + std::to_string(floor) + "/" + std::to_string(slot) + "@" + std::to_string(at));
}
void EventLog::Departure(int floor, int dir) {
  lines.push_back("depart " + std::to_string(floor) + (dir < 0 ? " up" : " down"));
}
void EventLog::Turn(int floor, bool up) { lines.push_back("turn " + std::to_string(floor) + (up ? " up" : " down")); }

Simulation MakeBuilding(int car_floor) {
  Simulation sim;
  InitSimulation(sim, DesignGeometry());
  // The reset makes a single draw, the car's floor; a second one would throw here.
  ScriptedRandom random{car_floor};
  ResetSimulation(sim, random);
  return sim;
}

// AtFloor is left as it was, so a test that depends on it before the first tick must set it.
void PlaceCar(Simulation& sim, int floor, bool up_lamp, int stop_ticks) {
  sim.CurFloor = floor;
  sim.CarTop = Level(sim, floor);
  sim.ElvDir = 0;
  sim.UpLamp = up_lamp;
  sim.DownLamp = !up_lamp;
  sim.StopTicks = stop_ticks;
  PlaceCarPanel(sim);
}

void PlaceWaiting(Simulation& sim, int floor, int slot, int dest) {
  PassengerSlot& a = sim.Slots[floor][slot];
  // Raising the queue length gives the place as well, so the order of calls is the order of the
  // queue: the third person gets place 3 and stands at 465 + 2 * 18 = 501.
  a = PassengerSlot{true, dest, false, ++sim.QueueLen[floor], 0};
  ++sim.SlotCount[floor];
  PersonPicture& p = sim.HitoImg[floor][slot];
  p.left = sim.geometry.call_column_right + sim.geometry.person.width * (a.QueuePos - 1);
  p.top = sim.geometry.FloorY[floor] - sim.geometry.person.height;
  p.visible = true;
  p.look = 0;
  (dest > floor ? sim.UpCall : sim.DownCall)[floor] = true;
}

void PlaceRider(Simulation& sim, int origin, int slot, int dest) {
  // A rider keeps the slot on the floor of origin but has queue place 0, and that floor's queue
  // length does not change.
  sim.Slots[origin][slot] = PassengerSlot{true, dest, true, 0, 0};
  ++sim.SlotCount[origin];
  sim.CarCall[dest] = true;
  ++sim.KyakuCount;
  ShowCount(sim);
  SwitchFullLamps(sim, sim.KyakuCount == kCarCapacity);
}

}  // namespace tavrel::testing_support
