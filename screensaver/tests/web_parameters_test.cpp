// The web page's seed= and clock= parameters: what is read, and what is told.
#include <gtest/gtest.h>

#include "screensaver/web_parameters.h"

namespace tavrel {
namespace {

struct Case {
  const char* name;
  bool clock;  // else seed
  std::optional<std::string> text;
  std::optional<int64_t> value;
  const char* error;
};

class WebParameters : public ::testing::TestWithParam<Case> {};

TEST_P(WebParameters, AreReadOrToldAndLeftOut) {
  const Case& c = GetParam();
  const ParsedParameter got = c.clock ? ParseClockParameter(c.text) : ParseSeedParameter(c.text);
  EXPECT_EQ(got.value, c.value);
  EXPECT_EQ(got.error, c.error);
}


const Case kCases[] = {
    {"seed_absent", false, std::nullopt, std::nullopt, ""},
    {"seed_seven", false, "7", 7, ""},
    {"seed_eighteen_digits", false, "999999999999999999", 999999999999999999, ""},
    {"seed_nineteen_digits", false, "1000000000000000000", std::nullopt,
     "seed=1000000000000000000: not a number; the clock seeds the run"},
    {"seed_empty", false, "", std::nullopt, "seed=: not a number; the clock seeds the run"},
    {"seed_negative", false, "-3", std::nullopt, "seed=-3: not a number; the clock seeds the run"},
    {"seed_letters", false, "7a", std::nullopt, "seed=7a: not a number; the clock seeds the run"},
    {"clock_absent", true, std::nullopt, std::nullopt, ""},
    {"clock_noon", true, "12:00:00", 12 * 3600 * 1000, ""},
    {"clock_one_digit_hour", true, "9:05:07", (9 * 3600 + 5 * 60 + 7) * 1000, ""},
    {"clock_last_second", true, "23:59:59", (23 * 3600 + 59 * 60 + 59) * 1000LL, ""},
    {"clock_hour_24", true, "24:00:00", std::nullopt, "clock=24:00:00: not a time HH:MM:SS; the browser's clock is used"},
    {"clock_minute_60", true, "12:60:00", std::nullopt, "clock=12:60:00: not a time HH:MM:SS; the browser's clock is used"},
    {"clock_no_seconds", true, "12:00", std::nullopt, "clock=12:00: not a time HH:MM:SS; the browser's clock is used"},
    {"clock_one_digit_minute", true, "12:5:00", std::nullopt,
     "clock=12:5:00: not a time HH:MM:SS; the browser's clock is used"},
    {"clock_trailing", true, "12:00:00x", std::nullopt,
     "clock=12:00:00x: not a time HH:MM:SS; the browser's clock is used"},
    {"clock_empty", true, "", std::nullopt, "clock=: not a time HH:MM:SS; the browser's clock is used"},
};

INSTANTIATE_TEST_SUITE_P(Cases, WebParameters, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace tavrel
