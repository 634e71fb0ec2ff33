// The screen positions the simulation reads: floor lines, the car's size and
// speed, the queue's anchor and the layout of the widgets riding on the car.
// The scene computes these once when the window is built; the simulation only
// adds and compares whole pixels, so no scaling arithmetic runs per tick.
#pragma once
#include <cstdint>

namespace tavrel {

inline constexpr int kFloors = 6;
inline constexpr int kSlotsPerFloor = 10;
inline constexpr int kCarCapacity = 10;

struct Size {
  int32_t width = 0;
  int32_t height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct SimulationGeometry {
  int32_t FloorY[kFloors] = {};  // screen y of each floor line; FloorY[0] is the lowest
  int32_t ElvSpeed = 0;          // pixels the car moves per tick
  int32_t car_left = 0;          // ImgElv left; the car never moves sideways
  Size car;                      // ImgElv size
  int32_t call_column_right = 0;  // right edge of the hall call buttons: the front of every queue
  Size person;                    // every HitoImg picture has this size

  // Car panel: offsets from the car's corner and the sizes of the riding widgets.
  int32_t floor_label_left = 0;   // V(10): first ElvFloorLbl from the car's left
  int32_t floor_label_top = 0;    // V(5)
  int32_t lamp_left = 0;          // V(5): ElvUpBtn from the car's left
  int32_t lamp_top = 0;           // V(25)
  int32_t manin_left = 0;         // V(6): LblElvManin from the car's left
  Size floor_label;               // Label1
  Size lamp_button;               // BitBtn1
  Size kyaku_count;               // LblKyakuCount
  Size elv_manin;                 // LblElvManin, sized to its text by the widget layer
  friend bool operator==(const SimulationGeometry&, const SimulationGeometry&) = default;
};

}  // namespace tavrel
