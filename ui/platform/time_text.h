// The time of day as the Japanese Windows default long time format writes it,
// "H:mm:ss" (hours without a leading zero): the form the clock rule expects.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace ui {

inline std::string JapaneseLongTime(int64_t time_of_day_ms) {
  const int64_t day = 24LL * 3600 * 1000;
  const int64_t t = (time_of_day_ms % day + day) % day;
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d:%02d", static_cast<int>(t / 3600000), static_cast<int>(t / 60000 % 60),
                static_cast<int>(t / 1000 % 60));
  return text;
}

}  // namespace ui
