// What the scene window draws on a 1024 x 768 screen at 96 DPI, where the
// design is shown unscaled: the drawing at left 312, top 278, and the car in
// the shaft. The pictures are JPEGs, so colours are compared with a tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "screensaver/tests/scene_fixture.h"

namespace tavrel::testing {
namespace {

struct Rgb {
  int r, g, b;
};

Rgb At(const ui::Bitmap& frame, int x, int y) {
  const uint32_t p = frame.At(x, y);
  return {static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF), static_cast<int>(p & 0xFF)};
}

::testing::AssertionResult Near(const ui::Bitmap& frame, int x, int y, Rgb want, int tolerance) {
  const Rgb got = At(frame, x, y);
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << got.r << "," << got.g << ","
                                       << got.b << ", expected about " << want.r << "," << want.g << "," << want.b;
}

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kSand{245, 223, 153};
constexpr Rgb kBrown{190, 121, 47};
constexpr Rgb kShaft{51, 51, 51};
constexpr Rgb kLime{160, 255, 65};

class ScenePixels : public ::testing::Test {
 protected:
  void TearDown() override {
    if (HasFailure() && run_.form) run_.SaveFrame(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  SceneRun run_;
};

TEST_F(ScenePixels, DrawingStandsAtTheBottomCentreWithFloorOneOnRows676To680) {
  run_.Start(SceneOptions{SeedForFloor(5)});  // the car far from floor 1
  const ui::Bitmap frame = run_.Frame();
  ASSERT_EQ(frame.width, 1024);
  ASSERT_EQ(frame.height, 768);
  // Left border and label column: drawing x 0 is black, x 1..17 brown.
  EXPECT_TRUE(Near(frame, 312, 500, kBlack, 30));
  EXPECT_TRUE(Near(frame, 318, 348, kBrown, 30));
  // The top border: drawing rows 0..2.
  EXPECT_TRUE(Near(frame, 600, 278, kBlack, 30));
  EXPECT_TRUE(Near(frame, 600, 280, kBlack, 30));
  // The floor line of floor 1 at the right of the floor band, where nobody
  // stands: black on rows 676..680, sand just above and below.
  for (int y = 676; y <= 680; ++y) EXPECT_TRUE(Near(frame, 690, y, kBlack, 30)) << "row " << y;
  EXPECT_TRUE(Near(frame, 690, 674, kSand, 45));
  EXPECT_TRUE(Near(frame, 690, 682, kSand, 45));
  // The bottom band begins at drawing row 477: screen row 755.
  EXPECT_TRUE(Near(frame, 690, 753, kSand, 45));
  EXPECT_TRUE(Near(frame, 690, 756, kBlack, 30));
  // The right border, then the building picture: not the drawing's black.
  EXPECT_TRUE(Near(frame, 711, 500, kBlack, 30));
  const Rgb outside = At(frame, 713, 500);
  EXPECT_GT(outside.r + outside.g + outside.b, 0);
}

TEST_F(ScenePixels, CarStandingOnFloorThreeFillsTheShaftOnRows448To517) {
  TTavrelForm& form = run_.Start(SceneOptions{SeedForFloor(3)});
  ASSERT_EQ(form.sim.CurFloor, 3);
  ASSERT_EQ(form.ImgElv->BoundsRect(), ui::Rect::FromBounds(335, 448, 95, 70));
  const ui::Bitmap frame = run_.Frame();
  // The frame: black edge rows and columns.
  for (int x : {335, 380, 429}) {
    EXPECT_TRUE(Near(frame, x, 448, kBlack, 30)) << "x " << x;
    EXPECT_TRUE(Near(frame, x, 517, kBlack, 30)) << "x " << x;
  }
  for (int y : {450, 480, 515}) {
    EXPECT_TRUE(Near(frame, 335, y, kBlack, 30)) << "y " << y;
    EXPECT_TRUE(Near(frame, 429, y, kBlack, 30)) << "y " << y;
  }
  // Lime inside, where no panel widget lies over it.
  EXPECT_TRUE(Near(frame, 341, 454, kLime, 30));
  EXPECT_TRUE(Near(frame, 420, 455, kLime, 30));
  EXPECT_TRUE(Near(frame, 350, 505, kLime, 30));
  EXPECT_TRUE(Near(frame, 423, 471, kLime, 30));
  // The empty shaft above and below the car: no floor line crosses it.
  EXPECT_TRUE(Near(frame, 380, 446, kShaft, 30));
  EXPECT_TRUE(Near(frame, 380, 519, kShaft, 30));
  // Beside the shaft the line of floor 3 (rows 516..520) carries on.
  EXPECT_TRUE(Near(frame, 690, 516, kBlack, 30));
  EXPECT_TRUE(Near(frame, 690, 520, kBlack, 30));
}

TEST_F(ScenePixels, BuildingPictureIsStretchedOverTheWholeScreen) {
  TTavrelForm& form = run_.Start();
  const ui::Picture picture = form.ImgBillding->GetPicture();
  ASSERT_TRUE(picture);
  ASSERT_NE(picture->width, 1024) << "the test needs a picture of another size than the screen";
  const ui::Bitmap frame = run_.Frame();
  // Nearest neighbour, each axis by its own factor; the drawing covers the
  // bottom centre, so look above it and beside it.
  for (int y = 0; y < 768; y += 37) {
    for (int x = 0; x < 1024; x += 41) {
      if (x >= 312 && x < 712 && y >= 278) continue;
      const uint32_t want = picture->At(x * picture->width / 1024, y * picture->height / 768);
      ASSERT_EQ(frame.At(x, y), want) << "at " << x << "," << y;
    }
  }
}

TEST_F(ScenePixels, PassengersQueueBesideTheCallButtons) {
  TTavrelForm& form = run_.Start(SceneOptions{7});
  run_.platform.AdvanceBy(60'000);
  ASSERT_FALSE(run_.Ended());
  int shown = 0;
  const ui::Bitmap frame = run_.Frame();
  for (int f = 0; f < kFloors; ++f) {
    for (int s = 0; s < kSlotsPerFloor; ++s) {
      const ui::Image* person = form.HitoImg[f][s];
      if (!person->Visible()) continue;
      ++shown;
      EXPECT_EQ(person->Top() + person->Height(), form.sim.geometry.FloorY[f]);
      EXPECT_GE(person->Left(), 465);
      ASSERT_TRUE(person->GetPicture());
    }
  }
  EXPECT_GT(shown, 0) << "nobody arrived in a minute";
}

// Mirror touches only the passengers' pictures that changed since the last
// tick; every widget must still match the model after every tick.
TEST_F(ScenePixels, PassengerPicturesFollowTheModelEveryTick) {
  TTavrelForm& form = run_.Start(SceneOptions{11});
  const SimulationGeometry& g = form.sim.geometry;
  int changes = 0;
  bool was_visible[kFloors][kSlotsPerFloor] = {};
  for (int tick = 0; tick < 1200 && !run_.Ended(); ++tick) {
    run_.platform.AdvanceBy(100);
    for (int f = 0; f < kFloors; ++f) {
      for (int s = 0; s < kSlotsPerFloor; ++s) {
        const PersonPicture& p = form.sim.HitoImg[f][s];
        const ui::Image* image = form.HitoImg[f][s];
        ASSERT_EQ(image->Visible(), p.visible) << "floor " << f << " slot " << s << " tick " << tick;
        ASSERT_EQ(image->BoundsRect(), ui::Rect::FromBounds(p.left, p.top, g.person.width, g.person.height))
            << "floor " << f << " slot " << s << " tick " << tick;
        if (was_visible[f][s] != p.visible) ++changes;
        was_visible[f][s] = p.visible;
      }
    }
  }
  ASSERT_FALSE(run_.Ended());
  EXPECT_GT(changes, 10) << "too few passengers came and went to show anything";
}

// Mirror touches the hall lamps, and the car with what rides on it, only when
// the model changed them; every one of those widgets must still match the
// model after every tick.
TEST_F(ScenePixels, LampsAndTheCarFollowTheModelEveryTick) {
  TTavrelForm& form = run_.Start(SceneOptions{11});
  const SimulationGeometry& g = form.sim.geometry;
  auto same = [](const ui::Control* c, const Rect& r) {
    return c->BoundsRect() == ui::Rect::FromBounds(r.left, r.top, r.width, r.height);
  };
  int lamp_changes = 0, car_moves = 0;
  bool was_lit = false;
  int was_top = form.sim.CarTop;
  for (int tick = 0; tick < 1200 && !run_.Ended(); ++tick) {
    run_.platform.AdvanceBy(100);
    const Simulation& sim = form.sim;
    const std::string at = " tick " + std::to_string(tick);
    for (int i = 0; i < kFloors; ++i) {
      if (form.UpCallBtn[i]) {
        ASSERT_EQ(form.UpCallBtn[i]->Enabled(), sim.UpCall[i]) << "up call " << i << at;
      }
      if (form.DownCallBtn[i]) {
        ASSERT_EQ(form.DownCallBtn[i]->Enabled(), sim.DownCall[i]) << "down call " << i << at;
      }
      ASSERT_EQ(form.ManinLbl[i]->Enabled(), sim.FullLamp[i]) << "full lamp " << i << at;
      ASSERT_EQ(form.ElvFloorLbl[i]->Enabled(), sim.CarCall[i]) << "car call " << i << at;
      ASSERT_TRUE(same(form.ElvFloorLbl[i], sim.Panel.ElvFloorLbl[i])) << "car call label " << i << at;
    }
    ASSERT_TRUE(same(form.ImgElv, Rect{g.car_left, sim.CarTop, g.car.width, g.car.height})) << "car" << at;
    ASSERT_EQ(form.ElvUpBtn->Enabled(), sim.UpLamp) << "up lamp" << at;
    ASSERT_EQ(form.ElvDownBtn->Enabled(), sim.DownLamp) << "down lamp" << at;
    ASSERT_TRUE(same(form.ElvUpBtn, sim.Panel.ElvUpBtn)) << "up lamp place" << at;
    ASSERT_TRUE(same(form.ElvDownBtn, sim.Panel.ElvDownBtn)) << "down lamp place" << at;
    ASSERT_EQ(form.LblKyakuCount->Caption(), sim.KyakuCountText) << "count" << at;
    ASSERT_TRUE(same(form.LblKyakuCount, sim.Panel.LblKyakuCount)) << "count place" << at;
    ASSERT_EQ(form.LblElvManin->Caption(), sim.ElvManinText) << "full on the car" << at;
    ASSERT_TRUE(same(form.LblElvManin, sim.Panel.LblElvManin)) << "full on the car, place" << at;
    const bool lit = sim.UpCall[1] || sim.DownCall[1];
    if (lit != was_lit) ++lamp_changes;
    if (sim.CarTop != was_top) ++car_moves;
    was_lit = lit;
    was_top = sim.CarTop;
  }
  ASSERT_FALSE(run_.Ended());
  EXPECT_GT(lamp_changes, 2) << "the lamps of floor 1 hardly changed";
  EXPECT_GT(car_moves, 100) << "the car hardly moved";
}

// The car is the form's moving widget: where the window keeps an overlay,
// the moving car is put from it (nothing is presented at its place), and what
// the window shows is what the scene composed afresh, with no moving widget,
// shows, through stops, boarding and lamps going on and out.
TEST_F(ScenePixels, MovingCarIsPutFromTheOverlayAndLooksAsComposedAfresh) {
  run_.platform.OfferOverlays(true);
  TTavrelForm& form = run_.Start(SceneOptions{11});
  ASSERT_EQ(form.MovingWidget(), form.ImgElv);
  int put_from_overlay = 0;
  for (int tick = 1; tick <= 600 && !run_.Ended(); ++tick) {
    const ui::Rect before = form.ImgElv->BoundsRect();
    run_.platform.AdvanceBy(100);
    const ui::Rect car = form.ImgElv->BoundsRect();
    const std::vector<ui::Rect>& presented = run_.platform.LastPresented();
    if (car != before && std::none_of(presented.begin(), presented.end(),
                                      [&](const ui::Rect& r) { return r.Intersects(car); }))
      ++put_from_overlay;
    if (tick % 20 != 0) continue;
    const ui::Bitmap shown = run_.Frame();
    form.SetMovingWidget(nullptr);
    form.Invalidate();
    run_.app->UpdateFrames();
    form.SetMovingWidget(form.ImgElv);
    ASSERT_TRUE(shown.pixels == run_.Frame().pixels) << "tick " << tick;
  }
  ASSERT_FALSE(run_.Ended());
  EXPECT_GT(put_from_overlay, 100) << "the car hardly moved, or was drawn into the framebuffer";
}

}  // namespace
}  // namespace tavrel::testing
