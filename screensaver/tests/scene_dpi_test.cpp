// The full-screen scene as the Windows program runs it, on the display's DPI
// setting: where the drawing fits at that DPI the scene is drawn for it;
// where it would not (200 % on a 4K or 3K panel), it is drawn exactly as on a
// display of the highest DPI at which it fits, fonts and templates included.
#include <gtest/gtest.h>

#include <string>

#include "screensaver/tests/scene_fixture.h"

namespace tavrel::testing {
namespace {

struct DpiCase {
  const char* name;
  int width, height, dpi;
  int scene_dpi;  // the DPI the scene is drawn for
};

class SceneDpi : public ::testing::TestWithParam<DpiCase> {};

SceneOptions AtTheScreensDpi(SceneOptions options) {
  options.lower_dpi_to_fit = false;
  return options;
}

TEST_P(SceneDpi, DrawsTheSceneOfTheDpiItFitsAt) {
  const DpiCase& c = GetParam();
  const SceneOptions windows{SeedForFloor(5)};
  SceneRun run(c.width, c.height, c.dpi);
  TTavrelForm& form = run.Start(windows);
  // The same program on a display of the DPI the scene is drawn for.
  SceneRun plain(c.width, c.height, c.scene_dpi);
  TTavrelForm& expected = plain.Start(AtTheScreensDpi(windows));

  EXPECT_EQ(form.geometry.scale.D, DpiScale(c.scene_dpi));
  // The roof and the bottom floor on the screen, the car at the top floor.
  EXPECT_GE(form.ImgHaikei->Top(), 0) << "the roof is cut";
  EXPECT_LE(form.geometry.FloorY[0], c.height);
  EXPECT_GE(form.ImgElv->Top(), 0);
  // The templates scaled for that DPI, so that every copy is too.
  EXPECT_EQ(form.BitBtn1->GetFont().spec.height, ScaleForDpi(20, c.scene_dpi));
  EXPECT_EQ(form.Label1->GetFont().spec.height, ScaleForDpi(16, c.scene_dpi));
  EXPECT_EQ(form.LblManin->Width(), ScaleForDpi(kDesignedManin.width, c.scene_dpi));
  EXPECT_EQ(form.GetFont().spec.height, expected.GetFont().spec.height);
  EXPECT_EQ(form.LblElvManin->BoundsRect(), expected.LblElvManin->BoundsRect());
  const ui::Bitmap frame = run.Frame();
  const bool same = frame.pixels == plain.Frame().pixels;
  EXPECT_TRUE(same) << "see " << run.SaveFrame(std::string("dpi-") + c.name) << " and "
                    << plain.SaveFrame(std::string("dpi-") + c.name + "-expected");
}

const DpiCase kDpiCases[] = {
    {"Dpi192On3840x2160", 3840, 2160, 192, 150},
    {"Dpi192On2560x1600", 2560, 1600, 192, 150},
    // It fits: drawn as before, at the display's own DPI.
    {"Dpi144On1920x1080", 1920, 1080, 144, 144},
    {"Dpi120On1280x960", 1280, 960, 120, 120},
};

INSTANTIATE_TEST_SUITE_P(Screens, SceneDpi, ::testing::ValuesIn(kDpiCases),
                         [](const ::testing::TestParamInfo<DpiCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tavrel::testing
