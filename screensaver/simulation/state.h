// Everything the elevator simulation remembers, in one plain object. The scene
// window mirrors these fields into its widgets after every handler: each flag
// is the enabled state of the widget named beside it, each Rect the bounds of
// a widget, so the widgets show exactly the model at every moment.
#pragma once
#include <cstdint>

#include "screensaver/simulation/geometry_input.h"

namespace tavrel {

class SimulationEvents;

struct PassengerSlot {
  bool Active = false;     // holds a passenger, waiting or riding
  int32_t Dest = -1;       // destination floor; -1 while the slot is free
  bool InCar = false;      // riding in the car
  int32_t QueuePos = 0;    // 1-based place in the floor's queue while waiting; 0 otherwise
  int32_t BoardOrder = 0;  // rank inside a running boarding pass; 0 otherwise
  friend bool operator==(const PassengerSlot&, const PassengerSlot&) = default;
};

// One HitoImg picture: where it stands, whether it shows, and which of the
// person pictures was last loaded into it (-1: none yet).
struct PersonPicture {
  int32_t left = 0;
  int32_t top = 0;
  bool visible = false;
  int32_t look = -1;
  friend bool operator==(const PersonPicture&, const PersonPicture&) = default;
};

// The widgets that ride on the car, moved with it every tick.
struct CarPanel {
  Rect ElvFloorLbl[kFloors];
  Rect ElvUpBtn;
  Rect ElvDownBtn;
  Rect LblKyakuCount;
  Rect LblElvManin;
  friend bool operator==(const CarPanel&, const CarPanel&) = default;
};

// Running totals for tools and tests; the rules never read them.
struct SimulationTally {
  uint64_t arrived = 0;
  uint64_t boarded = 0;
  uint64_t alighted = 0;
  friend bool operator==(const SimulationTally&, const SimulationTally&) = default;
};

inline constexpr const char kManinText[] = "満員";

struct Simulation {
  SimulationGeometry geometry;

  // Floors and their passengers. Slot index 0 is the floor's first slot.
  PassengerSlot Slots[kFloors][kSlotsPerFloor];
  PersonPicture HitoImg[kFloors][kSlotsPerFloor];
  int32_t QueueLen[kFloors] = {};
  int32_t SlotCount[kFloors] = {};  // exact only right after a wave's recount

  // Lamps and calls: true is lit (widget enabled).
  bool UpCall[kFloors] = {};    // UpCallBtn[0..4]; UpCall[5] stays false
  bool DownCall[kFloors] = {};  // DownCallBtn[1..5]; DownCall[0] stays false
  bool CarCall[kFloors] = {};   // ElvFloorLbl[0..5]
  bool FullLamp[kFloors] = {};  // ManinLbl[0..5], always switched together
  bool UpLamp = false;          // ElvUpBtn
  bool DownLamp = false;        // ElvDownBtn

  // The car.
  int32_t CarTop = 0;  // ImgElv top; its left and size are in the geometry
  CarPanel Panel;
  int32_t CurFloor = 0;
  int32_t ElvDir = 0;  // -1 up, 0 standing, +1 down (screen y grows downward)
  int32_t KyakuCount = 0;
  int32_t StopTicks = 0;
  bool AtFloor = false;

  // Texts on the car: LblKyakuCount's caption (UTF-8, NUL-terminated) and
  // LblElvManin's caption, either kManinText or "".
  char KyakuCountText[16] = "0人";
  const char* ElvManinText = kManinText;

  // Scenes: what the clock asked for at the last arrivals tick, and what the
  // building picture shows (0 before the first picture is loaded).
  int32_t TimeScene = 0;
  int32_t BuildingScene = 0;

  SimulationTally tally;
  SimulationEvents* events = nullptr;  // optional observer, not owned

  friend bool operator==(const Simulation&, const Simulation&) = default;
};

// The car's top when it stands level with floor f.
inline int32_t Level(const Simulation& sim, int floor) {
  return sim.geometry.FloorY[floor] - sim.geometry.car.height;
}

}  // namespace tavrel
