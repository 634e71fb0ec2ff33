// A small building for scenario tests: the 1024 x 768 design screen, with
// passengers and the car placed directly, a scripted random source and
// recording picture loaders.
#pragma once
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "screensaver/simulation/simulation.h"

namespace tavrel::testing_support {

// 1024 x 768 at 96 DPI: FloorY 758..358, speed 5, car 95 x 70 at left 335,
// call column right edge 465, people 18 x 50.
SimulationGeometry DesignGeometry();

// Plays back the given draws and records every range asked for.
class ScriptedRandom final : public RandomSource {
 public:
  ScriptedRandom() = default;
  ScriptedRandom(std::initializer_list<int32_t> draws) : draws_(draws) {}
  void Add(std::initializer_list<int32_t> draws) { draws_.insert(draws_.end(), draws); }
  int32_t Random(int32_t n) override;
  const std::vector<int32_t>& ranges() const { return ranges_; }
  size_t left() const { return draws_.size(); }

 private:
  std::deque<int32_t> draws_;
  std::vector<int32_t> ranges_;
};

struct PersonLoad {
  int floor, slot, look;
  friend bool operator==(const PersonLoad&, const PersonLoad&) = default;
};

// Records loads; fails a person load when its number (0-based, counting
// attempts) is in fail_person, and every building load while fail_building.
class RecordingPictures final : public PictureLoader {
 public:
  void LoadPersonPicture(int floor, int slot, int look) override;
  void LoadBuildingPicture(int scene) override;

  std::vector<PersonLoad> person_loads;
  std::vector<int> building_loads;
  std::vector<int> fail_person;
  bool fail_building = false;
  int person_attempts = 0;
};

// Collects events as short lines, e.g. "board 2/0->4".
class EventLog final : public SimulationEvents {
 public:
  void Arrival(int floor, int slot, int dest) override;
  void Board(int floor, int slot, int dest) override;
  void Alight(int floor, int slot, int at) override;
  void Departure(int floor, int dir) override;
  void Turn(int floor, bool up) override;
  std::vector<std::string> lines;
};

// A reset state on the design screen with the car level with `floor`.
Simulation MakeBuilding(int car_floor);

// Stands the car level with `floor`, serving up or down, standing still.
void PlaceCar(Simulation& sim, int floor, bool up_lamp, int stop_ticks = 0);

// Adds a waiting passenger at the back of the floor's queue, call lit.
void PlaceWaiting(Simulation& sim, int floor, int slot, int dest);

// Adds a rider who appeared on `origin`, car call lit and count shown.
void PlaceRider(Simulation& sim, int origin, int slot, int dest);

// Runs ticks until `done` holds or `limit` ticks have run; returns the count.
template <typename Done>
int TickUntil(Simulation& sim, int limit, Done done) {
  for (int n = 1; n <= limit; ++n) {
    ElvTimerTimer(sim);
    if (done(sim)) return n;
  }
  return -1;
}

}  // namespace tavrel::testing_support
