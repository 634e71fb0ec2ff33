// Arrival waves, newcomers, and the clock's choice of scene.
#include <gtest/gtest.h>

#include "screensaver/simulation/convert.h"
#include "screensaver/simulation/tests/fixture.h"

namespace tavrel {
namespace {

using namespace testing_support;

// One wave onto floor 2. `count` is what the script answers to the wave's second draw, and
// `filled` lists the slots that must gain a newcomer, in loading order.
struct WaveCase {
  const char* name;
  std::vector<int> occupied;  // slots holding someone before the wave (slot 0 a rider when rider0)
  bool rider0;
  int count;
  std::vector<int> filled;
};

// In the first case slots 1, 4 and 8 are taken and ten people are drawn, so the seven free slots
// fill and the other three newcomers are dropped.
TEST(GeneratePassengers, FillsTheLowestFreeSlotsInOrder) {
  const WaveCase cases[] = {
      {"more than free", {1, 4, 8}, false, 10, {0, 2, 3, 5, 6, 7, 9}},
      {"stops after n", {0, 1, 2}, false, 4, {3, 4, 5, 6}},
      {"empty floor", {}, false, 3, {0, 1, 2}},
      {"last free slot", {0, 1, 2, 3, 4, 5, 6, 7, 8}, false, 1, {9}},
      {"exactly the free ones", {0, 1, 2, 3, 4, 5, 6}, false, 3, {7, 8, 9}},
      {"riders hold their slot", {0}, true, 2, {1, 2}},
      {"count zero", {3}, false, 0, {}},
      {"full floor", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false, 10, {}},
  };
  // Neither the 4 given to those waiting nor the 5 scripted for newcomers equals this floor, so no
  // destination is drawn twice.
  const int f = 2;
  for (const WaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    Simulation sim = MakeBuilding(0);
    for (int s : c.occupied) {
      if (s == 0 && c.rider0) {
        PlaceRider(sim, f, s, 0);
      } else {
        PlaceWaiting(sim, f, s, 4);
      }
    }
    sim.SlotCount[f] = 99;  // stale: the wave recounts it
    sim.BuildingScene = 1;
    ScriptedRandom random{f, c.count};
    // Only as many pairs as there are slots to fill: one newcomer too many would throw from the
    // empty script, one too few would leave draws over.
    for (size_t i = 0; i < c.filled.size(); ++i) random.Add({1, 5});  // look 1, destination 5
    RecordingPictures pictures;
    // Riders occupy a slot but are not in the queue, so the number of occupied slots cannot stand
    // in for the queue length.
    const int queue_before = sim.QueueLen[f];
    GeneratePassengers(sim, random, pictures);

    EXPECT_EQ(random.left(), 0u);
    std::vector<int> loaded;
    for (const PersonLoad& load : pictures.person_loads) loaded.push_back(load.slot);
    EXPECT_EQ(loaded, c.filled);
    EXPECT_EQ(sim.SlotCount[f], static_cast<int>(c.occupied.size() + c.filled.size()));
    EXPECT_EQ(sim.QueueLen[f], queue_before + static_cast<int>(c.filled.size()));
    for (int s : c.filled) EXPECT_EQ(sim.Slots[f][s].Dest, 5);
    EXPECT_TRUE(CheckInvariants(sim).empty());
  }
}

// The script reads: floor 2, two people; look 3, destination 2 (refused, being the floor itself),
// then 0; look 1, destination 5. The refused draw is why range 6 appears twice in a row below, and
// destinations 0 and 5 light one hall call each way.
TEST(GeneratePassengers, DrawsFloorCountThenLookAndDestinationsPerNewcomer) {
  Simulation sim = MakeBuilding(0);
  sim.BuildingScene = 1;
  // Floor 2, two newcomers; the first draws its own floor once and redraws.
  ScriptedRandom random{2, 2, 3, 2, 0, 1, 5};
  RecordingPictures pictures;
  GeneratePassengers(sim, random, pictures);
  EXPECT_EQ(random.ranges(), (std::vector<int32_t>{6, 11, 4, 6, 6, 4, 6}));
  EXPECT_EQ(pictures.person_loads, (std::vector<PersonLoad>{{2, 0, 3}, {2, 1, 1}}));
  EXPECT_EQ(sim.Slots[2][0].Dest, 0);
  EXPECT_EQ(sim.Slots[2][1].Dest, 5);
  EXPECT_TRUE(sim.UpCall[2] && sim.DownCall[2]);
  EXPECT_EQ(sim.HitoImg[2][0].look, 3);
  EXPECT_EQ(sim.tally.arrived, 2u);
}

// Scene 2 asks for the count in range 2, where scene 1 asks in range 11. With a count of 0 the
// script holds no further draws, so any look drawn would throw.
TEST(GeneratePassengers, TheQuietSceneDrawsZeroOrOne) {
  for (int count : {0, 1}) {
    Simulation sim = MakeBuilding(0);
    sim.BuildingScene = 2;
    ScriptedRandom random{4, count};
    if (count == 1) random.Add({0, 1});
    RecordingPictures pictures;
    GeneratePassengers(sim, random, pictures);
    EXPECT_EQ(random.ranges()[1], 2);
    EXPECT_EQ(sim.QueueLen[4], count);
  }
}

// Slots 5 to 8 hold queue places 1 to 4, so the newcomer in slot 0 gets place 5, drawn four person
// widths right of the call column: 465 + 72 = 537.
TEST(AddPassenger, StandsAtTheBackOfTheQueueWhateverItsSlot) {
  Simulation sim = MakeBuilding(0);
  for (int s = 5; s <= 8; ++s) PlaceWaiting(sim, 3, s, 5);
  ScriptedRandom random{2, 4};
  RecordingPictures pictures;
  AddPassenger(sim, 3, 0, random, pictures);
  EXPECT_EQ(sim.Slots[3][0].QueuePos, 5);
  EXPECT_EQ(sim.HitoImg[3][0].left, 465 + 4 * 18);
  EXPECT_EQ(sim.HitoImg[3][0].top, 518 - 50);
  EXPECT_TRUE(sim.HitoImg[3][0].visible);
  EXPECT_TRUE(sim.UpCall[3]);  // already lit, stays lit
  EXPECT_FALSE(sim.DownCall[3]);

  // An occupied slot ignores the call and draws nothing.
  AddPassenger(sim, 3, 5, random, pictures);
  EXPECT_EQ(random.ranges().size(), 2u);
  EXPECT_TRUE(CheckInvariants(sim).empty());
}

// The destination is drawn only after the picture has loaded, so the ranges end with the look's 4.
// The first newcomer stays, the second's slot is cleared and the third is never started. Both
// counts end at 2: the person placed in slot 4 and the first newcomer.
TEST(AddPassenger, APictureThatFailsToLoadFreesTheSlotAndEndsTheWave) {
  Simulation sim = MakeBuilding(0);
  PlaceWaiting(sim, 1, 4, 3);
  sim.BuildingScene = 1;
  ScriptedRandom random{1, 3, 0, 5, 2};  // floor 1, three newcomers; the second's look is drawn, then it fails
  RecordingPictures pictures;
  pictures.fail_person = {1};
  EXPECT_THROW(GeneratePassengers(sim, random, pictures), std::runtime_error);

  EXPECT_EQ(random.left(), 0u);
  EXPECT_EQ(random.ranges(), (std::vector<int32_t>{6, 11, 4, 6, 4}));
  EXPECT_TRUE(sim.Slots[1][0].Active);
  EXPECT_FALSE(sim.Slots[1][1].Active);
  EXPECT_EQ(sim.Slots[1][1].Dest, -1);
  EXPECT_EQ(sim.Slots[1][1].QueuePos, 0);
  EXPECT_FALSE(sim.HitoImg[1][1].visible);
  EXPECT_FALSE(sim.Slots[1][2].Active);
  EXPECT_EQ(sim.QueueLen[1], 2);
  EXPECT_EQ(sim.SlotCount[1], 2);
  EXPECT_EQ(sim.tally.arrived, 1u);
  EXPECT_TRUE(CheckInvariants(sim).empty());
}

// One clock text with the scene it must give: 1 for an even digit, 2 for an odd one.
struct ClockCase {
  const char* text;
  int scene;               // 0: conversion error
  const char* error_text;  // the character the error names
};

TEST(ClockRule, TakesTheLastMinuteDigitOfTheUsualFormats) {
  const ClockCase cases[] = {
      {"9:07:00", 2, nullptr},  // 7 long: 4th character
      {"12:34:56", 1, nullptr},  // 8 long: 5th character
      {"09:07:00", 2, nullptr},
      {"0:00:00", 1, nullptr},
      {"10:05:00 PM", 1, nullptr},  // 11 long: the tens digit of the minutes
      {"10:15:00 PM", 2, nullptr},
      {"AM 9:07:00", 2, nullptr},  // 10 long: the hour happens to be 4th
      {"\x8C\xDF\x91\x4F 9:07:00", 0, "O"},  // Shift-JIS marker in front: its 4th byte
      {"12:3x:56", 0, "x"},
      {"1:0a:00", 0, "a"},
      {"12", 0, ""},  // too short to hold the character
      {"", 0, ""},
  };
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.scene != 0) {
      EXPECT_EQ(SceneFromTimeText(c.text), c.scene);
      continue;
    }
    // Caught by hand because the message is compared too, which EXPECT_THROW cannot do. The
    // failure added after the call catches a text that converts after all.
    try {
      SceneFromTimeText(c.text);
      ADD_FAILURE() << "no conversion error";
    } catch (const ConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(c.error_text) + "' は整数ではありません");
    }
  }
}

TEST(FormShowTail, SetsTheSceneBeforeLoadingItsPicture) {
  Simulation sim = MakeBuilding(0);
  RecordingPictures pictures;
  FormShowTail(sim, "12:01:00", pictures);
  EXPECT_EQ(sim.BuildingScene, 2);
  EXPECT_EQ(pictures.building_loads, std::vector<int>{2});
  EXPECT_EQ(sim.TimeScene, 0);

  // The scene is already 1 when the load throws, and it stays so. An unreadable clock, below,
  // throws earlier and leaves the scene at 0.
  Simulation failing = MakeBuilding(0);
  pictures.fail_building = true;
  EXPECT_THROW(FormShowTail(failing, "12:00:00", pictures), std::runtime_error);
  EXPECT_EQ(failing.BuildingScene, 1);

  Simulation bad_clock = MakeBuilding(0);
  EXPECT_THROW(FormShowTail(bad_clock, "12:0x:00", pictures), ConvertError);
  EXPECT_EQ(bad_clock.BuildingScene, 0);
}

TEST(Timer1Timer, SwitchesThePictureOnlyAfterASuccessfulLoadThenRunsTheWave) {
  Simulation sim = MakeBuilding(0);
  RecordingPictures pictures;
  FormShowTail(sim, "12:00:00", pictures);

  // Floor 3 with nobody arriving, so this wave takes just two draws.
  ScriptedRandom random{3, 0};
  Timer1Timer(sim, "12:00:03", random, pictures);  // same scene: nothing loaded
  EXPECT_EQ(pictures.building_loads, std::vector<int>{1});
  EXPECT_EQ(sim.TimeScene, 1);
  EXPECT_EQ(random.ranges(), (std::vector<int32_t>{6, 11}));

  pictures.fail_building = true;
  // The clock's scene is stored before the load and the picture's scene after it, so a failed load
  // leaves them apart, 2 and 1, and the wave is skipped.
  EXPECT_THROW(Timer1Timer(sim, "12:01:00", random, pictures), std::runtime_error);
  EXPECT_EQ(sim.TimeScene, 2);
  EXPECT_EQ(sim.BuildingScene, 1);
  EXPECT_EQ(random.ranges().size(), 2u);  // no wave

  pictures.fail_building = false;
  random.Add({3, 1, 0, 5});
  // TimeScene is 2 already, yet the picture is loaded: the choice depends on the picture's scene,
  // so a failed load is tried again on the next tick. The failed attempt is missing from the list
  // because the recorder throws before noting it.
  Timer1Timer(sim, "12:01:03", random, pictures);
  EXPECT_EQ(pictures.building_loads, (std::vector<int>{1, 2}));
  EXPECT_EQ(sim.BuildingScene, 2);
  EXPECT_EQ(random.ranges()[3], 2);  // the wave's count follows the new picture

  // The conversion fails before anything is stored or drawn.
  EXPECT_THROW(Timer1Timer(sim, "12:0?:06", random, pictures), ConvertError);
  EXPECT_EQ(sim.TimeScene, 2);
  EXPECT_EQ(random.left(), 0u);
}

// With no picture shown yet the clock's scene 2 loads nothing, but the wave still runs, drawing
// its count in range 2 as in the quiet scene.
TEST(Timer1Timer, DoesNotTouchThePictureBeforeTheShowLoadedOne) {
  Simulation sim = MakeBuilding(0);  // BuildingScene 0: the show's load failed on the clock
  RecordingPictures pictures;
  ScriptedRandom random{0, 1, 0, 3};
  Timer1Timer(sim, "12:01:00", random, pictures);
  EXPECT_TRUE(pictures.building_loads.empty());
  EXPECT_EQ(random.ranges()[1], 2);
}

}  // namespace
}  // namespace tavrel
