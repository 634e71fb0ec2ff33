// The scene under Wine on the display's DPI setting (LogPixels): at 200 % on a
// 4K or a 3K screen the whole drawing, from its roof down to the bottom floor,
// lies on the screen; at 150 % on a full-HD screen, where it fits, it stands
// where it always stood.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/display/scene_colours.h"
#include "tests/e2e/e2e_main.h"

namespace e2e {
namespace {

using namespace scene_colours;

// Where the shaft-and-floors drawing stands on the screen, and its floor lines
// (B to 5).
struct Drawing {
  int left, top, width, height;
  int floor_y[6];
};

struct DpiCase {
  const char* name;
  int width, height, dpi;
  Drawing drawing;
};

// The points of the drawing that are not where `d` puts them: its borders,
// and each floor line black with the floor's sand above and below it, at the
// right of the floor band where nobody stands. Points are taken in the
// drawing's own 400 x 510 units, as it is stretched over its place.
std::vector<std::string> DrawingMismatches(const Screenshot& shot, const Drawing& d) {
  std::vector<std::string> out;
  const auto x_at = [&](double design) { return d.left + static_cast<int>(design * d.width / 400); };
  const auto rows = [&](double design) { return static_cast<int>(design * d.height / 510); };
  const auto expect = [&](int x, int y, Screenshot::Pixel want, int tolerance, const std::string& what) {
    if (x >= 0 && y >= 0 && x < shot.width && y < shot.height && shot.Near(x, y, want, tolerance)) return;
    std::ostringstream m;
    m << what << " at (" << x << ", " << y << ")";
    if (x >= 0 && y >= 0 && x < shot.width && y < shot.height) {
      const auto p = shot.At(x, y);
      m << " is " << p.r << "," << p.g << "," << p.b;
    } else {
      m << " is off the screen";
    }
    out.push_back(m.str());
  };
  expect(x_at(0.5), d.top + rows(222), kBlack, 30, "the left border");
  expect(x_at(399.5), d.top + rows(222), kBlack, 30, "the right border");
  expect(x_at(288), d.top + rows(1.5), kBlack, 30, "the roof");
  expect(x_at(6), d.top + rows(70), kBrown, 30, "floor 5's number column");
  for (int f = 0; f < 6; ++f) {
    const std::string line = "floor " + std::to_string(f) + "'s line";
    for (int k : {-1, 0, 1}) expect(x_at(378), d.floor_y[f] + k, kBlack, 30, line);
    expect(x_at(378), d.floor_y[f] - rows(f == 0 ? 5 : 4), kSand, 45, "the sand above " + line);
    if (f > 0) expect(x_at(378), d.floor_y[f] + rows(4), kSand, 45, "the sand below " + line);
  }
  return out;
}

class SceneDpi : public ::testing::TestWithParam<DpiCase> {
 protected:
  void SetUp() override {
    if (!FileExists(DistFolder() + "/TavrelData/Billding1.jpg"))
      GTEST_SKIP() << "the distribution folder has no TavrelData";
  }
};

TEST_P(SceneDpi, TheWholeDrawingStandsOnTheScreen) {
  const DpiCase& c = GetParam();
  // A screen of this size, and a copy of the prefix set to this DPI.
  Desktop desktop(c.width, c.height, TheDesktop());
  ASSERT_EQ(desktop.RunWine({"reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                             "/d", std::to_string(c.dpi), "/f"}),
            0);
  desktop.MouseMove(c.width - 24, 20);
  WineProcess scr(desktop, DistFolder() + "/タブレル.scr", {"/s"});
  Screenshot shot;
  ASSERT_TRUE(desktop.WaitForCoveredScreen(120s, &shot)) << "the scene never covered the screen";
  const std::string png = OutDir() + "/scene-dpi-" + c.name + ".png";
  std::vector<std::string> mismatches;
  WaitUntil(
      [&] {
        shot = desktop.TakeScreenshot(png);
        mismatches = DrawingMismatches(shot, c.drawing);
        return mismatches.empty();
      },
      30s, 500ms);
  std::string told;
  for (const std::string& m : mismatches) told += "\n  " + m;
  EXPECT_TRUE(mismatches.empty()) << "see " << png << ":" << told;
  ASSERT_TRUE(scr.Running()) << "the scene ended by itself";

  desktop.Key("Shift_L");
  auto code = scr.WaitForExit(30s);
  ASSERT_TRUE(code.has_value()) << "a key did not end the scene";
  EXPECT_EQ(*code, 0);
}

// The drawing of the scene laid out at 150 DPI on both large screens (at 192
// it would be 2,869 and 2,125 pixels tall, its roof 596 and 442 rows above the
// screen); at 144 DPI the layout of that DPI itself.
const DpiCase kDpiCases[] = {
    {"Dpi192On3840x2160", 3840, 2160, 192, {1041, 7, 1758, 2241, {2116, 1765, 1413, 1062, 710, 359}}},
    {"Dpi192On2560x1600", 2560, 1600, 192, {629, 5, 1302, 1660, {1567, 1307, 1047, 786, 526, 265}}},
    {"Dpi144On1920x1080", 1920, 1080, 144, {538, 46, 844, 1076, {1058, 890, 721, 552, 383, 215}}},
};

INSTANTIATE_TEST_SUITE_P(Screens, SceneDpi, ::testing::ValuesIn(kDpiCases),
                         [](const ::testing::TestParamInfo<DpiCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace e2e
