// The scene started from a folder without TavrelData, under Wine: one error
// box titled with the program's title, then the scene with the built-in night
// picture and the car, ended by a key with exit code 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/e2e/e2e_main.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

TEST(SceneNoData, OneErrorBoxThenTheSceneOnTheBuiltInPicture) {
  const fs::path folder = fs::path(OutDir()) / "scene-no-data";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path scr = folder / "タブレル.scr";
  fs::copy_file(DistFolder() + "/タブレル.scr", scr);

  TheDesktop().MouseMove(1000, 20);
  WineProcess process(TheDesktop(), scr.string(), {"/s"});
  const std::string box = TheDesktop().WaitForWindow("^タブレル$", 30s);
  ASSERT_FALSE(box.empty()) << "no error box";
  TheDesktop().TakeScreenshot(OutDir() + "/scene-no-data-box.png");
  EXPECT_TRUE(process.Running());
  TheDesktop().Key("Return", box);
  // Bounded waits, not a fixed pause: under emulation the box goes and the
  // scene comes seconds later than on the machine's own processor.
  WaitUntil(
      [&] {
        const auto boxes = TheDesktop().FindWindows("^タブレル$");
        return std::find(boxes.begin(), boxes.end(), box) == boxes.end();
      },
      20s);
  Screenshot shot;
  ASSERT_TRUE(TheDesktop().WaitForCoveredScreen(30s, &shot)) << "no scene after the box";
  EXPECT_TRUE(TheDesktop().FindWindows("^タブレル$").empty()) << "a second box came up";
  shot = TheDesktop().TakeScreenshot(OutDir() + "/scene-no-data.png");
  // The drawing stands as always; the backdrop is the night picture, dark.
  EXPECT_TRUE(shot.Near(312, 500, {0, 0, 0}, 30));
  EXPECT_TRUE(shot.Near(690, 678, {0, 0, 0}, 30));
  const Screenshot::Pixel sky = shot.At(100, 20);
  EXPECT_LT(sky.r + sky.g + sky.b, 3 * 128) << "not the night picture";
  EXPECT_FALSE(shot.Near(100, 20, {128, 0, 0}, 8)) << "the bare maroon window";
  ASSERT_TRUE(process.Running());
  TheDesktop().Key("Escape");
  auto code = process.WaitForExit(20s);
  ASSERT_TRUE(code.has_value()) << "a key did not end the scene";
  EXPECT_EQ(*code, 0);
}

}  // namespace
}  // namespace e2e
