// The two program icons: the screensaver's (48 × 48, 24-bit) shows the lime
// car in its shaft between two floors; the installer's (32 × 32, the standard
// 16 colours) shows the car with a down arrow into a drive: "put it in place".
#include "tools/artgen/artwork.h"

namespace artgen {

IconImage24 DrawProgramIcon() {
  Canvas c(48, 48, Rgb{0, 0, 0});
  std::vector<bool> opaque(48 * 48, true);
  const Rgb sand{245, 223, 153}, brown{190, 121, 47}, grey{51, 51, 51}, lime{160, 255, 65};
  // The building: label column, shaft, floor bands; floor lines every 15 rows.
  for (int storey = 0; storey < 3; ++storey) {
    int top = 2 + storey * 15, bottom = top + 12;
    c.Fill(2, top, 6, bottom, brown);
    c.Fill(32, top, 45, bottom, sand);
    // The floor's red label as a 3 × 5 pixel figure: "2", "1", "B" from the top.
    const char* figure[3] = {"111001111100111", "010110010010111", "110101110101110"};
    for (int i = 0; i < 15; ++i)
      if (figure[storey][i] == '1') c.At(3 + i % 3, top + 4 + i / 3) = Rgb{255, 0, 0};
  }
  c.Fill(9, 2, 29, 45, grey);
  // Hoist rope and the car, level with the middle floor.
  c.Fill(19, 2, 19, 16, Rgb{150, 150, 150});
  c.Fill(9, 17, 29, 31, Rgb{0, 0, 0});
  c.Fill(11, 19, 27, 29, lime);
  // Up lamp on the car, and a person waiting on the middle floor.
  c.Fill(13, 21, 17, 21, Rgb{220, 0, 0});
  c.Fill(14, 20, 16, 20, Rgb{220, 0, 0});
  c.Fill(15, 19, 15, 19, Rgb{220, 0, 0});
  const Rgb skin{236, 190, 152}, coat{44, 56, 92};
  c.Fill(37, 18, 39, 20, skin);
  c.Fill(36, 21, 40, 26, coat);
  c.Fill(37, 27, 39, 29, Rgb{40, 48, 78});
  // Rounded corners let the desktop show through.
  for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {47, 0}, {46, 0}, {47, 1}, {0, 47}, {1, 47}, {0, 46},
                      {47, 47}, {46, 47}, {47, 46}})
    opaque[ui::PixelIndex(x, y, 48)] = false;
  return {c, opaque};
}

IconImage4 DrawInstallerIcon() {
  enum : uint8_t { Black, Maroon, Green, Olive, Navy, Purple, Teal, Silver, Grey, Red, Lime, Yellow, Blue, Fuchsia, Aqua, White };
  Indexed p(32, 32);
  p.palette = {{0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
               {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
               {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
  std::vector<bool> opaque(32 * 32, false);
  auto fill = [&](int x0, int y0, int x1, int y1, uint8_t c) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        p.At(x, y) = c;
        opaque[ui::PixelIndex(x, y, 32)] = true;
      }
  };
  // The shaft with the car.
  fill(1, 0, 15, 21, Black);
  fill(3, 1, 13, 20, Grey);
  fill(8, 1, 8, 6, Silver);
  fill(3, 7, 13, 16, Black);
  fill(4, 8, 12, 15, Lime);
  fill(6, 10, 7, 10, Red);
  fill(5, 11, 8, 11, Red);
  // The arrow going down into place.
  for (int y = 2; y <= 12; ++y) fill(20, y, 25, y, Lime);
  for (int k = 0; k < 7; ++k) fill(16 + k, 13 + k, 29 - k, 13 + k, Lime);
  for (int y = 2; y <= 12; ++y) {
    fill(19, y, 19, y, Green);
    fill(26, y, 26, y, Green);
  }
  fill(19, 2, 26, 2, Green);
  for (int k = 0; k < 7; ++k) {
    fill(16 + k - 1, 13 + k, 16 + k - 1, 13 + k, Green);
    fill(29 - k + 1, 13 + k, 29 - k + 1, 13 + k, Green);
  }
  fill(15, 13, 19, 13, Green);
  fill(26, 13, 30, 13, Green);
  // The drive it goes into.
  fill(0, 22, 31, 31, Black);
  fill(1, 23, 30, 30, Silver);
  fill(1, 30, 30, 30, Grey);
  fill(30, 23, 30, 30, Grey);
  fill(1, 23, 30, 23, White);
  fill(1, 23, 1, 29, White);
  fill(4, 26, 19, 27, Grey);
  fill(25, 26, 27, 27, Lime);
  return {p, opaque};
}

}  // namespace artgen
