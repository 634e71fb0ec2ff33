// The colours of the shaft-and-floors drawing and the car as they reach the
// screen, shared by the Windows and the Linux end-to-end tests that look for
// the drawing where the scene's geometry puts it.
#pragma once
#include "tests/display/xvfb.h"

namespace e2e::scene_colours {

inline constexpr Screenshot::Pixel kBlack{0, 0, 0};          // floor lines, the car's frame
inline constexpr Screenshot::Pixel kSand{245, 223, 153};     // the floors
inline constexpr Screenshot::Pixel kBrown{190, 121, 47};     // the floor-number column
inline constexpr Screenshot::Pixel kShaft{51, 51, 51};       // the empty shaft
inline constexpr Screenshot::Pixel kLime{160, 255, 65};      // the car

}  // namespace e2e::scene_colours
