// Sparing the wakes of the car's quiet ticks changes nothing on the screen:
// the same seed shows the same frames at the same moments, across the
// minute's scene switch, with about a third fewer wakes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "screensaver/tests/scene_fixture.h"

namespace tavrel::testing {
namespace {

struct WakesCase {
  const char* name;
  int minute;  // of 12 o'clock, from its 40th second: the switch comes 20 s in
  uint64_t seed;
};

class SceneWakes : public ::testing::TestWithParam<WakesCase> {};

// A minute of the scene as its screen showed it: each frame presented, when,
// and how often the loop woke. Only presents are watched: looking at the
// frame between runs of the loop would wake it.
struct Watched {
  std::vector<std::pair<int64_t, size_t>> frames;  // when, a hash of the pixels
  int64_t wakes = 0;
  uint64_t boarded = 0;
};

Watched WatchAMinute(const WakesCase& c, bool spare_quiet_wakes) {
  SceneRun run;
  run.platform.SetClock(12, c.minute, 40);
  SceneOptions options{c.seed};
  options.spare_quiet_wakes = spare_quiet_wakes;
  run.Start(options);
  Watched watched;
  run.platform.OnPresent([&](ui::NativeHandle) {
    const ui::Bitmap frame = run.Frame();
    const std::string_view bytes(reinterpret_cast<const char*>(frame.pixels.data()),
                                 frame.pixels.size() * sizeof(uint32_t));
    watched.frames.emplace_back(run.platform.Now(), std::hash<std::string_view>{}(bytes));
  });
  const int64_t wakes = run.platform.Wakes();
  run.platform.AdvanceBy(60'000);
  watched.wakes = run.platform.Wakes() - wakes;
  watched.boarded = run.form->sim.tally.boarded;
  run.platform.OnPresent(nullptr);
  return watched;
}

TEST_P(SceneWakes, SparedWakesShowTheSameFramesAtTheSameMoments) {
  const Watched every = WatchAMinute(GetParam(), false);
  const Watched spared = WatchAMinute(GetParam(), true);
  ASSERT_GT(every.boarded, 0u);
  ASSERT_GT(every.frames.size(), 100u);
  size_t same = 0;
  while (same < every.frames.size() && same < spared.frames.size() && every.frames[same] == spared.frames[same])
    ++same;
  EXPECT_TRUE(same == every.frames.size() && same == spared.frames.size())
      << "the screens part at frame " << same << " of " << every.frames.size() << " (at "
      << (same < every.frames.size() ? every.frames[same].first : -1) << " ms)";
  EXPECT_EQ(spared.boarded, every.boarded);
  EXPECT_LT(spared.wakes, every.wakes * 3 / 4) << every.wakes << " wakes without, " << spared.wakes << " with";
}

INSTANTIATE_TEST_SUITE_P(Scene, SceneWakes,
                         ::testing::Values(WakesCase{"BusyMinuteIntoQuiet", 0, 1}, WakesCase{"QuietMinuteIntoBusy", 1, 2}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace tavrel::testing
