// Scene geometry: from the screen's size and DPI to every position the scene
// window sets when it is built, and the values the simulation reads. Pure
// arithmetic; the widget layer only applies the results.
//
// The design is 700 x 550 at 96 DPI for a screen 768 pixels high. Two
// fixed-point factors in units of 1/10000 stretch it: ScreenScale (S) by the
// screen height, DpiScale (D) by the display's DPI. Lengths of the drawing,
// the floor lines and the speed scale by both (U); the car, the people and
// the panel offsets by the screen height alone (V), because their designed
// sizes have already been enlarged by the framework's DPI form scaling.
#pragma once
#include <cstdint>

#include "screensaver/simulation/geometry_input.h"

namespace tavrel {

struct Screen {
  int32_t width = 1024;
  int32_t height = 768;
  int32_t dpi = 96;
};

// Designed sizes of the scene window's templates, at 96 DPI.
inline constexpr Size kDesignedElv{95, 70};
inline constexpr Size kDesignedHito{18, 50};
inline constexpr Size kDesignedLabel1{11, 16};
inline constexpr Size kDesignedBitBtn{25, 25};
inline constexpr Size kDesignedKyakuCount{30, 41};
inline constexpr Size kDesignedManin{42, 20};
inline constexpr int32_t kDesignDpi = 96;

// Round(numerator / denominator) with ties to even, in exact integers. It
// agrees with rounding the quotient in extended precision: no quotient the
// scene rounds lies within that precision's error of a half without being one.
int32_t RoundHalfEven(int64_t numerator, int64_t denominator);

// The framework's DPI form scaling of a designed length: MulDiv(v, dpi, 96),
// halves rounded away from zero.
int32_t ScaleForDpi(int32_t designed, int32_t dpi);

int64_t ScreenScale(int32_t screen_height);  // 10000 below 768 pixels high
int64_t DpiScale(int32_t dpi);

struct SceneScale {
  int64_t S = 10000;
  int64_t D = 10000;
  int32_t U(int64_t n) const { return RoundHalfEven(n * S * D, 100000000); }
  int32_t V(int64_t n) const { return RoundHalfEven(n * S, 10000); }
};

struct SceneGeometry {
  SceneScale scale;
  Rect window;       // TavrelForm: the whole screen
  Rect ImgBillding;  // the building picture: the whole screen
  Rect ImgHaikei;    // the shaft-and-floors drawing, bottom centre
  Rect ImgElv;       // the car; its top is level with floor 0 until the reset places it
  Size ImgHito;      // every person picture
  int32_t ElvSpeed = 0;
  int32_t FloorY[kFloors] = {};
  int32_t call_column_left = 0;  // BitBtn1 and BitBtn2 left
  Rect UpCallBtn[kFloors];       // floors 0..4
  Rect DownCallBtn[kFloors];     // floors 1..5
  Rect ManinLbl[kFloors];
  // Template sizes after DPI form scaling, copied by the created widgets.
  Size Label1;
  Size BitBtn1;
  Size BitBtn2;
  Size LblManin;
  Size LblKyakuCount;
  Size LblElvManin;  // as measured for its text
  SimulationGeometry simulation;  // what the simulation reads, car panel included
};

// `elv_manin` is LblElvManin's size, auto-sized to "満員" by the widget layer.
SceneGeometry ComputeSceneGeometry(const Screen& screen, Size elv_manin);

// What of the scene a person must see: the drawing from its roof down to the
// bottom floor's line, with the queues, the call buttons and the full lamps
// beside it. (The drawing's last 20 design pixels fall below the screen by
// design.)
Rect SceneExtent(const SceneGeometry& g);
// Whether all of that lies on a screen of this size at this DPI.
bool SceneFits(const Screen& screen);
// The DPI to lay the scene out at on this screen: its own, or, where the
// drawing would not fit at that DPI (a high DPI setting makes the drawing
// taller than the screen: at 192 DPI it never fits), the largest lower one
// at which it fits, down to the design's 96. Where it fits at none of
// those, the screen's own (and it does not fit).
int32_t FittingDpi(const Screen& screen);
// The smallest area in which the scene fits at this DPI; 0 x 0 where it
// fits in none (above about 150 DPI).
Size SmallestFittingArea(int32_t dpi);

}  // namespace tavrel
