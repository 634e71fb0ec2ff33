// What the scene does when its data folder lets it down: a missing folder or
// building picture at the show, a building picture missing at a tick, a
// person picture missing, a clock text without a digit where the rule reads.
#include <gtest/gtest.h>

#include "screensaver/tests/scene_fixture.h"

namespace tavrel::testing {
namespace {

class SceneFailure : public ::testing::Test {
 protected:
  void TearDown() override {
    if (HasFailure() && run_.form) run_.SaveFrame(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  // Runs from a data folder that lacks `file`, from 12:00:01.5, an even
  // minute: the clock timer's ticks then lie well clear of the minutes'
  // changes, whether they come on time or ride the car timer's wake early.
  TTavrelForm& StartWithout(const std::string& file, uint64_t seed, SceneOptions options = {}) {
    const std::string folder = ScratchFolder("without-" + file);
    CopyTavrelData(folder, file);
    run_.SetDataFolder(folder);
    run_.platform.SetClock(12, 0, 1, 500);
    options.seed = seed;
    return run_.Start(options);
  }
  int VisiblePersons() const {
    int n = 0;
    for (auto& row : run_.form->HitoImg)
      for (ui::Image* p : row) n += p->Visible() ? 1 : 0;
    return n;
  }
  SceneRun run_;
};

TEST_F(SceneFailure, MissingDataFolderShowsOneBoxAndTheBuiltInPictureAndNobodyArrives) {
  const std::string folder = ScratchFolder("no-data");
  run_.SetDataFolder(folder);
  run_.platform.SetClock(12, 0, 10);  // an even minute: scene 1
  TTavrelForm& form = run_.Start();
  const ui::Picture built_in = form.ImgBillding->GetPicture();
  ASSERT_EQ(run_.platform.MessageBoxes().size(), 1u);
  const auto& box = run_.platform.MessageBoxes()[0];
  std::string text = "ファイル ";
  text.append(form.DataDir).append("TavrelData\\Billding1.jpg は開けません.");
  EXPECT_EQ(box.text, text);
  EXPECT_EQ(box.caption, "タブレル");
  EXPECT_EQ(box.icon, ui::MessageBoxIcon::kStop);
  // The show went as far as the reset; the pointer was already hidden.
  EXPECT_EQ(run_.platform.CursorCount(), -1);
  EXPECT_EQ(form.sim.BuildingScene, 1);
  EXPECT_FALSE(form.Timer1->Enabled());
  EXPECT_TRUE(form.ElvTimer->Enabled());
  const int floor = form.sim.CurFloor;

  run_.platform.AdvanceBy(120'000);  // two minutes, both scenes
  EXPECT_FALSE(run_.Ended());
  EXPECT_EQ(run_.platform.MessageBoxes().size(), 1u) << "reported again";
  EXPECT_EQ(form.sim.tally.arrived, 0u);
  EXPECT_EQ(VisiblePersons(), 0);
  EXPECT_EQ(form.ImgBillding->GetPicture(), built_in);
  ASSERT_TRUE(built_in);
  EXPECT_EQ(built_in->width, 733);
  EXPECT_EQ(built_in->height, 550);
  EXPECT_EQ(form.sim.CurFloor, floor);
  EXPECT_EQ(form.ImgElv->Top(), Level(form.sim, floor));
  // The building picture is drawn stretched over the screen.
  const ui::Bitmap frame = run_.Frame();
  EXPECT_NE(frame.At(5, 5), 0x800000u) << "the maroon window shows through";

  run_.platform.PressKey('Q');
  EXPECT_TRUE(run_.Ended());
  EXPECT_EQ(run_.platform.CursorCount(), 0);
}

TEST_F(SceneFailure, MissingQuietPictureFailsItsTicksAndKeepsTheBusyScene) {
  TTavrelForm& form = StartWithout("Billding2.jpg", 3);
  ASSERT_TRUE(run_.platform.MessageBoxes().empty());
  const ui::Picture busy = form.ImgBillding->GetPicture();
  EXPECT_EQ(form.sim.BuildingScene, 1);

  run_.platform.AdvanceBy(58'000);  // to 12:00:59.5
  const size_t arrived_in_even_minute = form.sim.tally.arrived;
  EXPECT_GT(arrived_in_even_minute, 0u);
  EXPECT_TRUE(run_.platform.MessageBoxes().empty());

  run_.platform.AdvanceBy(60'000);  // the odd minute: twenty failing ticks
  // Each failing tick reports (a box already open would swallow the report).
  const auto& boxes = run_.platform.MessageBoxes();
  ASSERT_EQ(boxes.size(), 20u);
  EXPECT_NE(boxes[0].text.find("TavrelData\\Billding2.jpg は開けません."), std::string::npos) << boxes[0].text;
  EXPECT_EQ(form.sim.BuildingScene, 1);
  EXPECT_EQ(form.ImgBillding->GetPicture(), busy);
  EXPECT_EQ(form.sim.tally.arrived, arrived_in_even_minute) << "a failed tick ran a wave";

  run_.platform.AdvanceBy(60'000);  // even again: arrivals go on
  EXPECT_GT(form.sim.tally.arrived, arrived_in_even_minute);
  EXPECT_EQ(form.ImgBillding->GetPicture(), busy);
  EXPECT_FALSE(run_.Ended());
  EXPECT_TRUE(CheckInvariants(form.sim).empty());
}

// The Linux program's choice: a building picture that fails is reported and
// the scene goes on without it, instead of stopping the waves for the minute.
TEST_F(SceneFailure, WhenTheSceneGoesOnAFailedBackdropIsReportedAndTheWavesKeepRunning) {
  SceneOptions options;
  options.pictures.building_failure_goes_on = true;
  TTavrelForm& form = StartWithout("Billding1.jpg", 3, options);
  const auto& boxes = run_.platform.MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u) << "reported at the show";
  EXPECT_NE(boxes[0].text.find("Billding1.jpg"), std::string::npos) << boxes[0].text;
  const ui::Picture built_in = form.ImgBillding->GetPicture();
  EXPECT_TRUE(form.Timer1->Enabled()) << "the arrivals timer started all the same";

  run_.platform.AdvanceBy(58'000);  // to 12:00:59.5
  EXPECT_GT(form.sim.tally.arrived, 0u) << "no passenger arrived without the backdrop";
  EXPECT_EQ(form.ImgBillding->GetPicture(), built_in);
  EXPECT_EQ(boxes.size(), 1u) << "a failure that stays is not tried every tick";

  run_.platform.AdvanceBy(60'000);  // the odd minute: its picture is there
  const ui::Picture quiet = form.ImgBillding->GetPicture();
  EXPECT_NE(quiet, built_in);
  EXPECT_EQ(form.sim.BuildingScene, 2);

  const size_t arrived = form.sim.tally.arrived;
  run_.platform.AdvanceBy(60'000);  // even again: the missing file is tried once more
  EXPECT_EQ(boxes.size(), 2u);
  EXPECT_EQ(form.ImgBillding->GetPicture(), quiet) << "the picture shown before stays";
  EXPECT_EQ(form.sim.BuildingScene, 1);
  EXPECT_GT(form.sim.tally.arrived, arrived);
  EXPECT_TRUE(CheckInvariants(form.sim).empty());
}

TEST_F(SceneFailure, MissingPersonPictureEndsItsWaveAndLeavesNoHalfPassenger) {
  TTavrelForm& form = StartWithout("Hito2.bmp", 5);
  for (int i = 0; i < 100; ++i) {
    run_.platform.AdvanceBy(3000);
    const auto problems = CheckInvariants(form.sim);
    ASSERT_TRUE(problems.empty()) << problems.front();
    // Every shown person has a picture; every waiting passenger is shown.
    for (int f = 0; f < kFloors; ++f)
      for (int s = 0; s < kSlotsPerFloor; ++s) {
        const PassengerSlot& a = form.sim.Slots[f][s];
        EXPECT_EQ(form.HitoImg[f][s]->Visible(), a.Active && !a.InCar);
        if (form.HitoImg[f][s]->Visible()) {
          EXPECT_TRUE(form.HitoImg[f][s]->GetPicture());
        }
      }
  }
  ASSERT_FALSE(run_.platform.MessageBoxes().empty());
  for (const auto& box : run_.platform.MessageBoxes())
    EXPECT_NE(box.text.find("TavrelData\\Hito2.bmp は開けません."), std::string::npos) << box.text;
  EXPECT_GT(form.sim.tally.arrived, 0u);
  EXPECT_FALSE(run_.Ended());
}

TEST_F(SceneFailure, ClockTextWithoutADigitStopsTheShowBeforeTheBuildingPicture) {
  // A 12-hour text with a Shift-JIS marker in front ("午後 1:07:00"): its
  // 4th byte is the marker's second trail byte.
  const std::string text = "\x8C\xDF\x8C\xE3 1:07:00";
  run_.platform.SetLongTimeFormat([text](int64_t) { return text; });
  TTavrelForm& form = run_.Start();
  ASSERT_EQ(run_.platform.MessageBoxes().size(), 1u);
  EXPECT_EQ(run_.platform.MessageBoxes()[0].text, "'\xE3' は整数ではありません.");
  EXPECT_EQ(form.sim.BuildingScene, 0);
  EXPECT_FALSE(form.Timer1->Enabled());
  EXPECT_EQ(form.ImgBillding->GetPicture()->width, 733);
  run_.platform.AdvanceBy(10'000);
  EXPECT_EQ(form.sim.tally.arrived, 0u);
}

}  // namespace
}  // namespace tavrel::testing
