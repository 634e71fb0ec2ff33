// The rating of a desktop's monitors into regions of glass: which monitor
// gets a scene of its own and which one shows each of the others.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/platform/monitor_regions.h"

namespace ui {
namespace {

using R = MonitorRating;

constexpr Rect kScreen{0, 0, 3000, 1200};

struct RatingCase {
  const char* name;
  std::vector<Rect> monitors;
  std::vector<MonitorRating> ratings;
  std::vector<size_t> shown_by;  // RegionShowing for each
};

void PrintTo(const RatingCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

// Beside the enum, where gtest looks for it; this file's own.
static void PrintTo(MonitorRating r, std::ostream* os) {
  constexpr const char* kNames[] = {"sane", "overlap", "enclosed", "duplicate", "offscreen"};
  *os << kNames[static_cast<int>(r)];
}

namespace {

constexpr Rect kLeft{0, 0, 1920, 1080}, kRight{1920, 0, 2880, 600}, kPanel{0, 0, 1280, 800};
constexpr size_t kNone = SIZE_MAX;

const RatingCase kCases[] = {
    {"OneAlone", {kLeft}, {R::kSane}, {0}},
    {"SideBySide", {kLeft, kRight}, {R::kSane, R::kSane}, {0, 1}},
    {"MirroredPair", {kLeft, kLeft}, {R::kSane, R::kDuplicate}, {0, 0}},
    {"ThreeMirrored", {kPanel, kPanel, kPanel}, {R::kSane, R::kDuplicate, R::kDuplicate}, {0, 0, 0}},
    {"SmallerInsideFirst", {kPanel, kLeft}, {R::kEnclosed, R::kSane}, {1, 1}},
    {"SmallerInsideLast", {kLeft, kPanel}, {R::kSane, R::kEnclosed}, {0, 0}},
    {"InsideAwayFromTheCorner", {kLeft, {100, 200, 900, 800}}, {R::kSane, R::kEnclosed}, {0, 0}},
    {"WholeScreenOverTwoDefined",
     {{0, 0, 3000, 1200}, kLeft, kRight},
     {R::kSane, R::kEnclosed, R::kEnclosed},
     {0, 0, 0}},
    {"PartlyOverlapping", {kLeft, {1800, 0, 2800, 900}}, {R::kOverlap, R::kOverlap}, {0, 1}},
    {"OverlapBesideAThird", {kLeft, {1800, 0, 2800, 900}, {0, 1080, 800, 1200}},
     {R::kOverlap, R::kOverlap, R::kSane}, {0, 1, 2}},
    {"EdgesTouchingOnly", {{0, 0, 1000, 1000}, {1000, 0, 2000, 1000}}, {R::kSane, R::kSane}, {0, 1}},
    {"OffTheScreen", {kLeft, {3000, 0, 4000, 800}}, {R::kSane, R::kOffscreen}, {0, kNone}},
    {"NoSize", {kLeft, {2000, 0, 2000, 800}}, {R::kSane, R::kOffscreen}, {0, kNone}},
    // Cut to the screen, a monitor hanging off its edge is the same as the one on it.
    {"SameOnceCutToTheScreen", {{1920, 0, 3000, 600}, {1920, 0, 3500, 600}}, {R::kSane, R::kDuplicate}, {0, 0}},
    {"MirroredInsideALargerOne", {kPanel, kPanel, kLeft}, {R::kEnclosed, R::kDuplicate, R::kSane}, {2, 2, 2}},
    // Holding another is no overlap; the one held beside a third that it
    // overlaps gives way all the same.
    {"HoldsOneThatOverlapsAThird", {kLeft, kPanel, {1200, 0, 2400, 700}},
     {R::kOverlap, R::kEnclosed, R::kOverlap}, {0, 0, 2}},
    {"NestedThreeDeep", {{0, 0, 500, 500}, kPanel, kLeft}, {R::kEnclosed, R::kEnclosed, R::kSane}, {2, 2, 2}},
};

class MonitorRatings : public testing::TestWithParam<RatingCase> {};

TEST_P(MonitorRatings, RateAndShow) {
  const RatingCase& c = GetParam();
  const std::vector<MonitorRating> ratings = RateMonitors(c.monitors, kScreen);
  EXPECT_EQ(ratings, c.ratings);
  for (size_t i = 0; i < c.monitors.size(); ++i)
    EXPECT_EQ(RegionShowing(c.monitors, kScreen, ratings, i), c.shown_by[i]) << "monitor " << i;
}

INSTANTIATE_TEST_SUITE_P(Layouts, MonitorRatings, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<RatingCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace ui
