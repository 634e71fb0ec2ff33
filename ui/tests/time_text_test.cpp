// The clock's time text where the system makes none of its own: the Japanese
// Windows default form H:mm:ss, which the clock rule reads by place.
#include <gtest/gtest.h>

#include <string>

#include "ui/platform/time_text.h"

namespace ui {
namespace {

struct TimeCase {
  const char* name;
  int64_t ms;
  const char* text;
};

class JapaneseLongTimeText : public testing::TestWithParam<TimeCase> {};

TEST_P(JapaneseLongTimeText, Formats) { EXPECT_EQ(JapaneseLongTime(GetParam().ms), GetParam().text); }

constexpr int64_t kHour = 3600 * 1000;
const TimeCase kTimes[] = {
    {"Midnight", 0, "0:00:00"},
    {"HourWithoutLeadingZero", 9 * kHour + 5 * 60000 + 7 * 1000 + 999, "9:05:07"},
    {"LastSecondOfTheDay", 24 * kHour - 1, "23:59:59"},
    {"NextDayWrapsAround", 24 * kHour + 61 * 1000, "0:01:01"},
};

INSTANTIATE_TEST_SUITE_P(Times, JapaneseLongTimeText, testing::ValuesIn(kTimes),
                         [](const testing::TestParamInfo<TimeCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace ui
