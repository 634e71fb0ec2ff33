// The scene's tests run twice, once under each timer rule: the shared wakes
// that the Linux program ships with (the clock timer rides the car timer's
// tick, up to 1/16 of its interval early) and the Windows rule (never early).
// CTest names the runs "shared-wakes." and "windows-timers.".
#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>

#include "screensaver/tests/scene_fixture.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--timer-rule=shared-wakes") {
      tavrel::testing::SetTimerRuleUnderTest(ui::TimerRule::kSharedWakes);
    } else if (arg == "--timer-rule=windows") {
      tavrel::testing::SetTimerRuleUnderTest(ui::TimerRule::kNeverEarly);
    } else {
      std::fprintf(stderr, "unknown argument %s (--timer-rule=shared-wakes or --timer-rule=windows)\n", argv[i]);
      return 2;
    }
  }
  return RUN_ALL_TESTS();
}
