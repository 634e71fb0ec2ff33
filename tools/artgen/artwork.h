// Every picture the generator makes, one function each; the writers and the
// file names live in main.cpp.
#pragma once
#include <vector>

#include "tools/artgen/canvas.h"
#include "tools/artgen/writers.h"

namespace artgen {

// The scene's yardsticks, drawn to the pixel (shaft_drawing.cpp).
Canvas DrawShaftAndFloors();  // 400 × 510
Canvas DrawCar();             // 95 × 70

// The people on the floors (persons.cpp); 18 × 50, facing left.
Indexed DrawTemplatePerson();
Indexed DrawPerson(int look);  // look 0..3

// Backdrops (skyline.cpp).
Canvas DrawDaySkyline(int width, int height);
Canvas DrawEveningSkyline(int width, int height);
Canvas DrawNightSkyline(int width, int height);

// Icons (icons.cpp).
struct IconImage24 {
  Canvas canvas;
  std::vector<bool> opaque;
};
IconImage24 DrawProgramIcon();  // 48 × 48
struct IconImage4 {
  Indexed picture;
  std::vector<bool> opaque;
};
IconImage4 DrawInstallerIcon();  // 32 × 32, the standard 16 colours

}  // namespace artgen
