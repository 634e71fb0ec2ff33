// The scene's layout on the screens that exercise its rounding: the design
// size, wide and tall screens, a 120 DPI display, short screens and an odd
// width difference.
#include "screensaver/scene/geometry.h"

#include <gtest/gtest.h>

#include "screensaver/simulation/car_panel.h"

namespace tavrel {
namespace {

constexpr Size kManinText{32, 16};

TEST(SceneRounding, HalvesGoToEvenAndMulDivAwayFromZero) {
  EXPECT_EQ(RoundHalfEven(25, 10), 2);
  EXPECT_EQ(RoundHalfEven(35, 10), 4);
  EXPECT_EQ(RoundHalfEven(-25, 10), -2);
  EXPECT_EQ(RoundHalfEven(-35, 10), -4);
  EXPECT_EQ(RoundHalfEven(26, 10), 3);
  EXPECT_EQ(RoundHalfEven(-26, 10), -3);
  EXPECT_EQ(ScaleForDpi(95, 120), 119);  // 118.75
  EXPECT_EQ(ScaleForDpi(70, 120), 88);   // 87.5: away from zero, not to even
  EXPECT_EQ(ScaleForDpi(18, 120), 23);   // 22.5
  EXPECT_EQ(ScaleForDpi(-18, 120), -23);
  EXPECT_EQ(ScaleForDpi(95, 96), 95);
}

struct GeometryCase {
  const char* name;
  Screen screen;
  int64_t S, D;
  int32_t speed;
  Rect haikei;
  int32_t floor_y[kFloors];
  Size car;
  int32_t car_left;
  int32_t column_left;
  int32_t v70;  // up calls stand this far above their floor line
  Size person;
};

const GeometryCase kCases[] = {
    {"design_1024x768_96", {1024, 768, 96}, 10000, 10000, 5, {312, 278, 400, 510},
     {758, 678, 598, 518, 438, 358}, {95, 70}, 335, 440, 70, {18, 50}},
    {"wide_1920x1080_96", {1920, 1080, 96}, 14062, 10000, 7, {679, 391, 562, 717},
     {1066, 953, 841, 728, 616, 503}, {134, 98}, 711, 859, 98, {25, 70}},
    {"tall_1280x1024_96", {1280, 1024, 96}, 13333, 10000, 7, {373, 371, 533, 680},
     {1011, 904, 798, 691, 584, 478}, {127, 93}, 404, 544, 93, {24, 67}},
    {"dpi120_1280x960", {1280, 960, 120}, 12500, 12500, 8, {327, 194, 625, 797},
     {944, 819, 694, 569, 444, 319}, {149, 110}, 363, 527, 88, {29, 79}},
    {"short_800x600_96", {800, 600, 96}, 10000, 10000, 5, {200, 110, 400, 510},
     {590, 510, 430, 350, 270, 190}, {95, 70}, 223, 328, 70, {18, 50}},
    {"short_1280x720_96", {1280, 720, 96}, 10000, 10000, 5, {440, 230, 400, 510},
     {710, 630, 550, 470, 390, 310}, {95, 70}, 463, 568, 70, {18, 50}},
    {"odd_difference_1023x768_96", {1023, 768, 96}, 10000, 10000, 5, {311, 278, 400, 510},
     {758, 678, 598, 518, 438, 358}, {95, 70}, 334, 439, 70, {18, 50}},
};

class SceneGeometryTable : public testing::TestWithParam<GeometryCase> {};

TEST_P(SceneGeometryTable, PlacesEveryElement) {
  const GeometryCase& c = GetParam();
  const SceneGeometry g = ComputeSceneGeometry(c.screen, kManinText);
  EXPECT_EQ(g.scale.S, c.S);
  EXPECT_EQ(g.scale.D, c.D);
  EXPECT_EQ(g.window, (Rect{0, 0, c.screen.width, c.screen.height}));
  EXPECT_EQ(g.ImgBillding, g.window);
  EXPECT_EQ(g.ElvSpeed, c.speed);
  EXPECT_EQ(g.ImgHaikei, c.haikei);
  for (int i = 0; i < kFloors; ++i) EXPECT_EQ(g.FloorY[i], c.floor_y[i]) << "floor " << i;
  EXPECT_EQ((Size{g.ImgElv.width, g.ImgElv.height}), c.car);
  EXPECT_EQ(g.ImgElv.left, c.car_left);
  EXPECT_EQ(g.ImgHito, c.person);

  const Size button = {ScaleForDpi(25, c.screen.dpi), ScaleForDpi(25, c.screen.dpi)};
  for (int i = 0; i <= 4; ++i) {
    EXPECT_EQ(g.UpCallBtn[i], (Rect{c.column_left, c.floor_y[i] - c.v70, button.width, button.height}));
  }
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(g.DownCallBtn[i].left, c.column_left);
    EXPECT_EQ(g.DownCallBtn[i].top, c.floor_y[i] - g.scale.V(40));
  }
  for (int i = 0; i < kFloors; ++i) {
    // The full lamp rounds FloorY - 70 x S as a whole.
    const int32_t top = RoundHalfEven(int64_t{c.floor_y[i]} * 10000 - 70 * c.S, 10000);
    EXPECT_EQ(g.ManinLbl[i], (Rect{c.column_left + button.width + 2, top, ScaleForDpi(42, c.screen.dpi),
                                   ScaleForDpi(20, c.screen.dpi)}));
  }

  const SimulationGeometry& sim = g.simulation;
  EXPECT_EQ(sim.ElvSpeed, c.speed);
  EXPECT_EQ(sim.car_left, c.car_left);
  EXPECT_EQ(sim.car, c.car);
  EXPECT_EQ(sim.call_column_right, c.column_left + button.width);
  EXPECT_EQ(sim.person, c.person);
  for (int i = 0; i < kFloors; ++i) EXPECT_EQ(sim.FloorY[i], c.floor_y[i]);
}

INSTANTIATE_TEST_SUITE_P(Screens, SceneGeometryTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<GeometryCase>& param) { return std::string(param.param.name); });

TEST(SceneGeometry, FullLampsAndUpCallsPartByOnePixelAt120Dpi) {
  const SceneGeometry g = ComputeSceneGeometry({1280, 960, 120}, kManinText);
  EXPECT_EQ(g.UpCallBtn[1].top, 731);
  EXPECT_EQ(g.ManinLbl[1].top, 732);
  EXPECT_EQ(g.UpCallBtn[3].top, 481);
  EXPECT_EQ(g.ManinLbl[3].top, 482);
  EXPECT_EQ(g.UpCallBtn[0].top, g.ManinLbl[0].top);
  EXPECT_EQ(g.UpCallBtn[2].top, g.ManinLbl[2].top);
}

TEST(SceneGeometry, CarPanelOnTheDesignScreen) {
  const SceneGeometry g = ComputeSceneGeometry({1024, 768, 96}, kManinText);
  const int32_t t = 448;
  const CarPanel panel = LayOutCarPanel(g.simulation, t);
  for (int i = 0; i < kFloors; ++i) EXPECT_EQ(panel.ElvFloorLbl[i], (Rect{345 + 12 * i, t + 5, 11, 16}));
  EXPECT_EQ(panel.ElvUpBtn, (Rect{340, t + 25, 25, 25}));
  EXPECT_EQ(panel.ElvDownBtn, (Rect{368, t + 25, 25, 25}));
  EXPECT_EQ(panel.LblKyakuCount, (Rect{395, t + 24, 30, 41}));
  EXPECT_EQ(panel.LblElvManin, (Rect{341, t + 70 - 16 - 7, 32, 16}));
}

TEST(SceneGeometry, CarPanelAt120DpiUsesScaledTemplatesAndScreenOffsets) {
  const SceneGeometry g = ComputeSceneGeometry({1280, 960, 120}, kManinText);
  const int32_t t = 300;
  const CarPanel panel = LayOutCarPanel(g.simulation, t);
  // Label1 11 x 16 becomes 14 x 20; V(10) = 12.5 -> 12, V(5) = 6.25 -> 6, V(25) = 31.25 -> 31.
  EXPECT_EQ(panel.ElvFloorLbl[0], (Rect{363 + 12, t + 6, 14, 20}));
  EXPECT_EQ(panel.ElvFloorLbl[5], (Rect{363 + 12 + 5 * 15, t + 6, 14, 20}));
  EXPECT_EQ(panel.ElvUpBtn, (Rect{363 + 6, t + 31, 31, 31}));
  EXPECT_EQ(panel.ElvDownBtn, (Rect{363 + 6 + 31 + 3, t + 31, 31, 31}));
  // LblKyakuCount 30 x 41 becomes 38 x 51 (37.5 and 51.25).
  EXPECT_EQ(panel.LblKyakuCount, (Rect{363 + 149 - 38 - 5, t + 110 - 51 - 5, 38, 51}));
  // V(6) = 7.5 -> 8.
  EXPECT_EQ(panel.LblElvManin.left, 363 + 8);
}

}  // namespace
// Whether the drawing, roof to bottom floor with the queues and lamps beside
// it, lies on the screen; and the DPI lowered until it does.
struct FitCase {
  const char* name;
  Screen screen;
  bool fits;
  int32_t fitting_dpi;
};

class SceneFit : public testing::TestWithParam<FitCase> {};

TEST_P(SceneFit, FollowsTheDrawing) {
  const FitCase& c = GetParam();
  EXPECT_EQ(SceneFits(c.screen), c.fits);
  EXPECT_EQ(FittingDpi(c.screen), c.fitting_dpi);
  if (c.fitting_dpi != c.screen.dpi) {
    EXPECT_TRUE(SceneFits({c.screen.width, c.screen.height, c.fitting_dpi})) << "lowered, yet it does not fit";
    EXPECT_FALSE(SceneFits({c.screen.width, c.screen.height, c.fitting_dpi + 1})) << "lowered further than needed";
  }
}

const FitCase kFits[] = {
    {"DesignScreen", {1024, 768, 96}, true, 96},
    {"RoofCutAt480", {700, 480, 96}, false, 96},
    {"JustHighEnough", {400, 490, 96}, true, 96},
    {"OnePixelTooNarrow", {399, 490, 96}, false, 96},
    {"OnePixelTooLow", {400, 489, 96}, false, 96},
    {"SmallWindow", {400, 300, 96}, false, 96},
    {"Dpi144FitsFullHd", {1920, 1080, 144}, true, 144},
    {"Dpi192NeverFits", {1920, 1080, 192}, false, 150},
    {"Dpi168On1440", {2560, 1440, 168}, false, 150},
    {"Dpi192On3840x2160", {3840, 2160, 192}, false, 150},
    {"Dpi192On2560x1600", {2560, 1600, 192}, false, 150},
    // The examples the scene's formulas are made for keep their DPI.
    {"Dpi96On1280x1024", {1280, 1024, 96}, true, 96},
    {"Dpi96On1920x1080", {1920, 1080, 96}, true, 96},
    {"Dpi96On800x600", {800, 600, 96}, true, 96},
    {"Dpi96On1280x720", {1280, 720, 96}, true, 96},
    {"Dpi120On1280x960", {1280, 960, 120}, true, 120},
    // Below 768 pixels the drawing does not shrink: at 120 DPI its roof is cut.
    {"Dpi120On1024x600", {1024, 600, 120}, false, 117},
};

INSTANTIATE_TEST_SUITE_P(Screens, SceneFit, testing::ValuesIn(kFits),
                         [](const testing::TestParamInfo<FitCase>& p) { return std::string(p.param.name); });

TEST(SceneFit, SmallestAreaIsWhereItStartsToFit) {
  EXPECT_EQ(SmallestFittingArea(96), (Size{400, 490}));
  EXPECT_EQ(SmallestFittingArea(120), (Size{500, 612}));
  for (int32_t dpi : {72, 96, 120, 144, 150}) {
    const Size s = SmallestFittingArea(dpi);
    EXPECT_TRUE(SceneFits({s.width, s.height, dpi})) << dpi;
    EXPECT_FALSE(SceneFits({s.width - 1, s.height, dpi})) << dpi;
    EXPECT_FALSE(SceneFits({s.width, s.height - 1, dpi})) << dpi;
  }
  EXPECT_EQ(SmallestFittingArea(192), (Size{0, 0})) << "the drawing outgrows every screen";
}

}  // namespace tavrel
