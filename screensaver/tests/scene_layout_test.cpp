// FormCreate on real screens: every widget of the window stands where the
// scene's geometry puts it, the templates keep their designed settings, and
// the stacking order is the designed one.
#include <gtest/gtest.h>

#include <string>

#include "screensaver/tests/scene_fixture.h"

namespace tavrel::testing {
namespace {

// Turns the model's left, top, width and height into the window's rectangle type, so that both
// sides of a comparison have one type.
ui::Rect Ui(const Rect& r) { return ui::Rect::FromBounds(r.left, r.top, r.width, r.height); }

// Literal expectations for one screen. Many checks in the test compare widgets with the scene's
// own geometry and would still pass if that geometry were wrong; these numbers do not come from it
// and catch that.
struct LayoutCase {
  int width, height, dpi;
  ui::Rect haikei;
  ui::Size car;
  int car_left;
  int up_call_1_top;
  int manin_1_top;
  ui::Size person;
};

class SceneLayout : public ::testing::TestWithParam<LayoutCase> {};

// The seed puts the car at floor 0 from the start, so its place is known before any tick has run.
TEST_P(SceneLayout, WidgetsStandWhereTheGeometryPutsThem) {
  const LayoutCase& c = GetParam();
  SceneRun run(c.width, c.height, c.dpi);
  TTavrelForm& form = run.Start(SceneOptions{SeedForFloor(0)});
  const SceneGeometry& g = form.geometry;
  EXPECT_EQ(form.ClientWidth(), c.width);
  EXPECT_EQ(form.ClientHeight(), c.height);
  EXPECT_EQ(form.ImgBillding->BoundsRect(), ui::Rect::FromBounds(0, 0, c.width, c.height));
  EXPECT_EQ(form.ImgHaikei->BoundsRect(), c.haikei);
  // The car stands on the floor line: its top is the line's y less the car's height.
  EXPECT_EQ(form.ImgElv->BoundsRect(), ui::Rect::FromBounds(c.car_left, g.FloorY[0] - c.car.height, c.car.width,
                                                            c.car.height));
  EXPECT_EQ(form.UpCallBtn[1]->Top(), c.up_call_1_top);
  EXPECT_EQ(form.ManinLbl[1]->Top(), c.manin_1_top);
  EXPECT_EQ(form.HitoImg[3][7]->BoundsRect().Width(), c.person.width);
  EXPECT_EQ(form.HitoImg[3][7]->BoundsRect().Height(), c.person.height);
  for (int i = 0; i < kFloors; ++i) {
    // The top floor has no up button and the bottom floor no down button. Those entries are null,
    // so the guards must stay in front of the dereferences.
    if (i + 1 < kFloors) {
      EXPECT_EQ(form.UpCallBtn[i]->BoundsRect(), Ui(g.UpCallBtn[i])) << i;
    }
    if (i > 0) {
      EXPECT_EQ(form.DownCallBtn[i]->BoundsRect(), Ui(g.DownCallBtn[i])) << i;
    }
    EXPECT_EQ(form.ManinLbl[i]->BoundsRect(), Ui(g.ManinLbl[i])) << i;
    // Labels that ride on the car are checked against the simulation's panel, which moves with the
    // car, and not against the fixed geometry.
    EXPECT_EQ(form.ElvFloorLbl[i]->BoundsRect(), Ui(form.sim.Panel.ElvFloorLbl[i])) << i;
  }
  EXPECT_EQ(form.UpCallBtn[5], nullptr);
  EXPECT_EQ(form.DownCallBtn[0], nullptr);
  EXPECT_EQ(form.ElvUpBtn->BoundsRect(), Ui(form.sim.Panel.ElvUpBtn));
  EXPECT_EQ(form.ElvDownBtn->BoundsRect(), Ui(form.sim.Panel.ElvDownBtn));
  EXPECT_EQ(form.LblKyakuCount->BoundsRect(), Ui(form.sim.Panel.LblKyakuCount));
  EXPECT_EQ(form.LblElvManin->BoundsRect(), Ui(form.sim.Panel.LblElvManin));
  EXPECT_TRUE(CheckInvariants(form.sim).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SceneLayout,
    ::testing::Values(LayoutCase{1024, 768, 96, ui::Rect::FromBounds(312, 278, 400, 510), {95, 70}, 335, 678 - 70,
                                 678 - 70, {18, 50}},
                      LayoutCase{1920, 1080, 96, ui::Rect::FromBounds(679, 391, 562, 717), {134, 98}, 711, 953 - 98,
                                 RoundHalfEven(953LL * 10000 - 70 * 14062, 10000), {25, 70}},
                      // 120 DPI: the two roundings of the up call and the full lamp differ by a pixel.
                      LayoutCase{1280, 960, 120, ui::Rect::FromBounds(327, 194, 625, 797), {149, 110}, 363, 731, 732,
                                 {29, 79}}),
    [](const ::testing::TestParamInfo<LayoutCase>& param_info) {
      // GoogleTest takes only letters, digits and underscores in these names, and each must be
      // unique, as in 1024x768_at_96_dpi.
      const LayoutCase& c = param_info.param;
      return std::to_string(c.width) + "x" + std::to_string(c.height) + "_at_" + std::to_string(c.dpi) + "_dpi";
    });

TEST(SceneDesign, TemplatesAndStacking) {
  SceneRun run;
  TTavrelForm& form = run.Start();
  EXPECT_EQ(form.ClassName(), "TTavrelForm");
  EXPECT_EQ(form.Name(), "TavrelForm");
  EXPECT_EQ(form.GetBorderStyle(), ui::BorderStyle::kNone);
  EXPECT_EQ(form.GetWindowState(), ui::WindowState::kMaximized);
  EXPECT_EQ(form.Color(), ui::clr::kMaroon);
  EXPECT_TRUE(form.KeyPreview());
  EXPECT_EQ(form.DesignDpi(), 96);
  EXPECT_EQ(form.GetFont().spec.face, "ＭＳ Ｐゴシック");
  EXPECT_EQ(form.GetFont().spec.height, 12);
  // Templates: hidden, never drawn.
  for (const ui::Control* t : {static_cast<const ui::Control*>(form.LblManin), static_cast<const ui::Control*>(form.Label1),
                               static_cast<const ui::Control*>(form.ImgHito), static_cast<const ui::Control*>(form.BitBtn1),
                               static_cast<const ui::Control*>(form.BitBtn2)})
    EXPECT_FALSE(t->Visible()) << t->Name();
  EXPECT_EQ(form.LblManin->Caption(), "満員");
  EXPECT_EQ(form.BitBtn1->Caption(), "↑");
  EXPECT_EQ(form.BitBtn2->Caption(), "↓");
  // Index 0 is the basement, so from there on the index equals the floor number shown.
  EXPECT_EQ(form.ElvFloorLbl[0]->Caption(), "B");
  EXPECT_EQ(form.ElvFloorLbl[5]->Caption(), "5");
  EXPECT_EQ(form.Timer1->Interval(), 3000);
  // Where pictures and labels overlap, the later-created one is on top: a
  // person over the car, a car label over the car, the car over the drawing.
  const ui::Rect car = form.ImgElv->BoundsRect();
  // Half way across the 95 pixel wide car and two rows down, on its frame, clear of the panel's
  // labels.
  EXPECT_EQ(form.ControlAt(car.left + 47, car.top + 2), form.ImgElv);
  EXPECT_EQ(form.ControlAt(form.LblKyakuCount->Left() + 2, form.LblKyakuCount->Top() + 2), form.LblKyakuCount);
  // 390 of the drawing's 400 columns across, far to the right of the shaft, so the car cannot be
  // what is hit.
  EXPECT_EQ(form.ControlAt(form.ImgHaikei->Left() + 390, form.ImgHaikei->Top() + 40), form.ImgHaikei);
  // The drawing begins at 312, 278 on this screen, so only the building picture lies under this
  // corner.
  EXPECT_EQ(form.ControlAt(5, 5), form.ImgBillding);
}

}  // namespace
}  // namespace tavrel::testing
