// The running scene under Wine at 1024 x 768: the drawing and the car where
// the scene's geometry puts them, and the input that ends it.
#include <gtest/gtest.h>

#include <optional>

#include "tests/display/scene_colours.h"
#include "tests/e2e/e2e_main.h"

namespace e2e {
namespace {

using namespace scene_colours;

// The car's top row: in the column x 420, right of the car's floor labels, a
// black band of exactly 5 rows (the car's frame) under the empty shaft's grey,
// with lime below it. -1 when there is none.
int FindCarTop(const Screenshot& shot) {
  for (int y = 283; y < 700; ++y) {
    if (!shot.Near(420, y - 1, kShaft, 20)) continue;
    bool frame = true;
    for (int k = 0; k < 5; ++k) frame = frame && shot.Near(420, y + k, kBlack, 30);
    if (frame && shot.Near(420, y + 5, kLime, 30)) return y;
  }
  return -1;
}

class SceneRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!FileExists(DistFolder() + "/TavrelData/Billding1.jpg"))
      GTEST_SKIP() << "the distribution folder has no TavrelData";
  }
};

TEST_F(SceneRun, DrawingAndCarStandWhereTheGeometryPutsThem) {
  TheDesktop().MouseMove(1000, 20);
  WineProcess scr(TheDesktop(), DistFolder() + "/タブレル.scr", {"/s"});
  Screenshot shot;
  ASSERT_TRUE(TheDesktop().WaitForCoveredScreen(60s, &shot)) << "the scene never covered the screen";
  // The car may be caught between frames while it moves: look until a
  // screenshot shows it whole.
  int car_top = -1;
  WaitUntil(
      [&] {
        shot = TheDesktop().TakeScreenshot(OutDir() + "/scene-run.png");
        car_top = FindCarTop(shot);
        return car_top >= 0;
      },
      20s, 150ms);
  ASSERT_TRUE(scr.Running()) << "the scene ended by itself";
  // The drawing at left 312, top 278: its border, label column, the line of
  // floor 1 on rows 676..680 and the sand around it.
  EXPECT_TRUE(shot.Near(312, 500, kBlack, 30));
  EXPECT_TRUE(shot.Near(318, 348, kBrown, 30));
  EXPECT_TRUE(shot.Near(600, 279, kBlack, 30));
  for (int y = 676; y <= 680; ++y) EXPECT_TRUE(shot.Near(690, y, kBlack, 30)) << "row " << y;
  EXPECT_TRUE(shot.Near(690, 674, kSand, 45));
  EXPECT_TRUE(shot.Near(690, 682, kSand, 45));
  EXPECT_TRUE(shot.Near(711, 500, kBlack, 30));
  // The car fills the shaft, x 335..429, 70 rows high, between the floors.
  ASSERT_GE(car_top, 0) << "no car in the shaft; see scene-run.png";
  EXPECT_GE(car_top, 288);   // level with floor 5 at the highest
  EXPECT_LE(car_top, 688);   // level with floor B at the lowest
  const int y = car_top + 10;  // above the lamps, beside the floor labels
  EXPECT_TRUE(shot.Near(334, y, kBlack, 30));
  EXPECT_TRUE(shot.Near(335, y, kBlack, 30));
  EXPECT_TRUE(shot.Near(339, y, kBlack, 30));
  EXPECT_TRUE(shot.Near(340, y, kLime, 30));
  EXPECT_TRUE(shot.Near(424, y, kLime, 30));
  EXPECT_TRUE(shot.Near(425, y, kBlack, 30));
  EXPECT_TRUE(shot.Near(429, y, kBlack, 30));
  // 70 rows: lime down to the car's row 64, then the bottom of the frame.
  EXPECT_TRUE(shot.Near(341, car_top + 64, kLime, 30));
  EXPECT_TRUE(shot.Near(341, car_top + 65, kBlack, 30));
  EXPECT_TRUE(shot.Near(341, car_top + 69, kBlack, 30));

  TheDesktop().Key("Shift_L");
  auto code = scr.WaitForExit(20s);
  ASSERT_TRUE(code.has_value()) << "a key did not end the scene";
  EXPECT_EQ(*code, 0);
}

TEST_F(SceneRun, FirstMouseMoveIsOnlyRecordedAndTheNextEndsTheScene) {
  // The pointer rests over the building picture before the scene starts.
  TheDesktop().MouseMove(600, 150);
  WineProcess scr(TheDesktop(), DistFolder() + "/タブレル.scr", {"/s"});
  Screenshot shot;
  ASSERT_TRUE(TheDesktop().WaitForCoveredScreen(60s, &shot)) << "the scene never covered the screen";
  ASSERT_TRUE(scr.Running()) << "the resting pointer ended the scene";
  // Windows tells a window shown under a resting pointer where it is; that
  // first position is only recorded. Whether or not it came, of the moves
  // below the first one the scene receives is recorded and the next ends it.
  TheDesktop().MouseMove(620, 170);
  std::optional<int> code = scr.WaitForExit(2s);
  if (!code) {
    TheDesktop().MouseMove(640, 200);
    code = scr.WaitForExit(20s);
  }
  ASSERT_TRUE(code.has_value()) << "a moved mouse did not end the scene";
  EXPECT_EQ(*code, 0);
}

}  // namespace
}  // namespace e2e
