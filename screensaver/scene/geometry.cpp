#include "screensaver/scene/geometry.h"

#include <algorithm>

namespace tavrel {

int32_t RoundHalfEven(int64_t numerator, int64_t denominator) {
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  int64_t quotient = numerator / denominator;
  int64_t remainder = numerator % denominator;
  if (remainder < 0) {  // floor division
    --quotient;
    remainder += denominator;
  }
  const int64_t twice = remainder * 2;
  if (twice > denominator || (twice == denominator && quotient % 2 != 0)) ++quotient;
  return static_cast<int32_t>(quotient);
}

int32_t ScaleForDpi(int32_t designed, int32_t dpi) {
  const int64_t product = int64_t{designed} * dpi;
  const int64_t magnitude = (product < 0 ? -product : product) * 2 + kDesignDpi;
  const int64_t rounded = magnitude / (2 * kDesignDpi);
  return static_cast<int32_t>(product < 0 ? -rounded : rounded);
}

int64_t ScreenScale(int32_t screen_height) {
  if (screen_height < 768) return 10000;
  return RoundHalfEven(int64_t{screen_height} * 10000, 768);
}

int64_t DpiScale(int32_t dpi) { return RoundHalfEven(int64_t{dpi} * 10000, kDesignDpi); }

namespace {

Size ScaleSizeForDpi(Size designed, int32_t dpi) {
  return {ScaleForDpi(designed.width, dpi), ScaleForDpi(designed.height, dpi)};
}

}  // namespace

SceneGeometry ComputeSceneGeometry(const Screen& screen, Size elv_manin) {
  SceneGeometry g;
  const int32_t dpi = screen.dpi;
  g.window = {0, 0, screen.width, screen.height};
  g.ImgBillding = g.window;
  g.scale = {ScreenScale(screen.height), DpiScale(dpi)};
  const SceneScale& k = g.scale;
  const int64_t sd = k.S * k.D;

  g.ElvSpeed = k.U(5);

  g.ImgHaikei.height = k.U(510);
  g.ImgHaikei.width = k.U(400);
  g.ImgHaikei.left = (g.window.width - g.ImgHaikei.width) / 2;  // truncates toward zero
  // The drawing's bottom 20 design pixels fall below the screen.
  g.ImgHaikei.top = g.window.height - k.U(490);

  const Size elv = ScaleSizeForDpi(kDesignedElv, dpi);
  g.ImgElv.width = k.V(elv.width);
  g.ImgElv.height = k.V(elv.height);
  g.ImgElv.left = RoundHalfEven(23 * sd + int64_t{g.ImgHaikei.left} * 100000000, 100000000);

  const Size hito = ScaleSizeForDpi(kDesignedHito, dpi);
  g.ImgHito = {k.V(hito.width), k.V(hito.height)};

  g.call_column_left = RoundHalfEven(128 * sd + int64_t{g.ImgHaikei.left} * 100000000, 100000000);

  for (int i = 0; i < kFloors; ++i) g.FloorY[i] = k.U(480 - 80 * i) + g.ImgHaikei.top;
  g.ImgElv.top = g.FloorY[0] - g.ImgElv.height;

  g.Label1 = ScaleSizeForDpi(kDesignedLabel1, dpi);
  g.BitBtn1 = ScaleSizeForDpi(kDesignedBitBtn, dpi);
  g.BitBtn2 = g.BitBtn1;
  g.LblManin = ScaleSizeForDpi(kDesignedManin, dpi);
  g.LblKyakuCount = ScaleSizeForDpi(kDesignedKyakuCount, dpi);
  g.LblElvManin = elv_manin;

  const int32_t up_call_offset = k.V(70);
  const int32_t down_call_offset = k.V(40);
  for (int i = 0; i < kFloors; ++i) {
    if (i <= kFloors - 2) {
      g.UpCallBtn[i] = {g.call_column_left, g.FloorY[i] - up_call_offset, g.BitBtn1.width, g.BitBtn1.height};
    }
    if (i >= 1) {
      g.DownCallBtn[i] = {g.call_column_left, g.FloorY[i] - down_call_offset, g.BitBtn2.width, g.BitBtn2.height};
    }
  }
  // The full lamps round the whole offset sum, not V(70): on some screens they
  // stand one pixel below the up calls.
  const int32_t manin_left = g.UpCallBtn[1].left + g.UpCallBtn[1].width + 2;
  for (int i = 0; i < kFloors; ++i) {
    g.ManinLbl[i] = {manin_left, RoundHalfEven(int64_t{g.FloorY[i]} * 10000 - 70 * k.S, 10000),
                     g.LblManin.width, g.LblManin.height};
  }

  SimulationGeometry& sim = g.simulation;
  for (int i = 0; i < kFloors; ++i) sim.FloorY[i] = g.FloorY[i];
  sim.ElvSpeed = g.ElvSpeed;
  sim.car_left = g.ImgElv.left;
  sim.car = {g.ImgElv.width, g.ImgElv.height};
  sim.call_column_right = g.call_column_left + g.BitBtn1.width;
  sim.person = g.ImgHito;
  sim.floor_label_left = k.V(10);
  sim.floor_label_top = k.V(5);
  sim.lamp_left = k.V(5);
  sim.lamp_top = k.V(25);
  sim.manin_left = k.V(6);
  sim.floor_label = g.Label1;
  sim.lamp_button = g.BitBtn1;
  sim.kyaku_count = g.LblKyakuCount;
  sim.elv_manin = g.LblElvManin;
  return g;
}

Rect SceneExtent(const SceneGeometry& g) {
  const Rect& d = g.ImgHaikei;
  int32_t left = d.left, top = d.top, right = d.left + d.width, bottom = g.FloorY[0];
  const auto take = [&](const Rect& r) {
    if (r.width <= 0 || r.height <= 0) return;
    left = std::min(left, r.left);
    top = std::min(top, r.top);
    right = std::max(right, r.left + r.width);
    bottom = std::max(bottom, std::min(r.top + r.height, int32_t{g.FloorY[0]}));
  };
  for (int i = 0; i < kFloors; ++i) {
    take(g.UpCallBtn[i]);
    take(g.DownCallBtn[i]);
    take(g.ManinLbl[i]);
  }
  // A full queue: ten people beside the call buttons.
  const SimulationGeometry& sim = g.simulation;
  right = std::max(right, sim.call_column_right + kSlotsPerFloor * sim.person.width);
  return {left, top, right - left, bottom - top};
}

bool SceneFits(const Screen& screen) {
  if (screen.width <= 0 || screen.height <= 0) return false;
  const SceneGeometry g = ComputeSceneGeometry(screen, Size{0, 0});
  const Rect e = SceneExtent(g);
  return e.left >= 0 && e.top >= 0 && e.left + e.width <= screen.width && e.top + e.height <= screen.height;
}

int32_t FittingDpi(const Screen& screen) {
  for (int32_t dpi = screen.dpi; dpi >= std::min(screen.dpi, kDesignDpi); --dpi)
    if (SceneFits(Screen{screen.width, screen.height, dpi})) return dpi;
  return screen.dpi;
}

Size SmallestFittingArea(int32_t dpi) {
  // Below 768 pixels the drawing keeps its size, so the height that fits does
  // not depend on the width once the width fits, and the other way round.
  constexpr int32_t kLargest = 16384;
  int32_t width = 1, height = 1;
  while (height < kLargest && !SceneFits(Screen{kLargest, height, dpi})) ++height;
  if (height == kLargest) return {0, 0};
  while (!SceneFits(Screen{width, height, dpi})) ++width;
  return {width, height};
}

}  // namespace tavrel
