// The backends' timers: each keeps to its own grid, missed ticks merge into
// one, and a long timer rides on a short one's wake instead of its own
// (never under the Windows rule).
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "ui/platform/timer_set.h"

namespace ui {
namespace {

// Stand-in windows: the set only compares their addresses.
int form_window = 0, other_window = 0;
void* const kForm = &form_window;
void* const kOther = &other_window;

struct Wakes {
  int wakes = 0;
  std::vector<std::pair<int, int64_t>> ticks;  // timer id, when
};

// Sleeps from wake to wake as the loop does, ticking what is due at each.
Wakes RunUntil(TimerSet& timers, int64_t start_ms, int64_t end_ms) {
  Wakes run;
  for (int64_t now = start_ms;;) {
    const auto wake = timers.NextWake();
    if (!wake || *wake > end_ms) return run;
    now = std::max(now, *wake);
    ++run.wakes;
    while (const auto due = timers.TakeDue(now)) run.ticks.push_back({due->second, now});
  }
}

int TicksOf(const Wakes& run, int id) {
  int n = 0;
  for (const auto& tick : run.ticks) n += tick.first == id;
  return n;
}

TEST(TimerSet, LongTimerRidesOnTheShortOnesWakes) {
  TimerSet timers;
  timers.Set({kForm, 1}, 3000, 0);
  timers.Set({kForm, 2}, 100, 0);
  const Wakes run = RunUntil(timers, 0, 30'000);
  EXPECT_EQ(run.wakes, 300);
  EXPECT_EQ(TicksOf(run, 2), 300);
  EXPECT_EQ(TicksOf(run, 1), 10);
}

TEST(TimerSet, StartedApartTheyStillShareWakesAndTickOnTime) {
  TimerSet timers;
  timers.Set({kForm, 2}, 100, 0);
  timers.Set({kForm, 1}, 3000, 37);  // a scene switch restarts the clock timer mid-interval
  const Wakes run = RunUntil(timers, 0, 30'036);
  EXPECT_EQ(run.wakes, 300);
  ASSERT_EQ(TicksOf(run, 1), 10);
  int k = 1;
  for (const auto& [id, when] : run.ticks) {
    if (id != 1) continue;
    // Never late, and early by less than a sixteenth of its interval.
    EXPECT_LE(when, 37 + 3000 * k);
    EXPECT_GT(when, 37 + 3000 * k - 3000 / 16);
    ++k;
  }
}

TEST(TimerSet, LateTickMergesMissedOnesAndKeepsTheGrid) {
  TimerSet timers;
  timers.Set({kForm, 1}, 100, 0);
  ASSERT_EQ(timers.NextWake(), 100);
  // The loop was busy until 450: one tick, not four, and the next at 500.
  ASSERT_TRUE(timers.TakeDue(450));
  EXPECT_FALSE(timers.TakeDue(450));
  EXPECT_EQ(timers.NextWake(), 500);
}

TEST(TimerSet, NothingTicksBeforeItsTime) {
  TimerSet timers;
  timers.Set({kForm, 1}, 100, 0);
  EXPECT_FALSE(timers.TakeDue(93));  // alone, 7 ms early is too early
  EXPECT_TRUE(timers.TakeDue(94));   // within 100/16 ms, had something woken the loop
}

TEST(TimerSet, ShortIntervalsAreTenMilliseconds) {
  TimerSet timers;
  timers.Set({kForm, 1}, 0, 1000);
  EXPECT_EQ(timers.NextWake(), 1000 + TimerSet::kMinimumIntervalMs);
}

TEST(TimerSet, KilledTimersTickNoMore) {
  TimerSet timers;
  timers.Set({kForm, 1}, 100, 0);
  timers.Set({kForm, 2}, 200, 0);
  timers.Set({kOther, 1}, 300, 0);
  timers.Kill({kForm, 1});
  EXPECT_EQ(timers.NextWake(), 200);
  timers.KillAll(kForm);
  EXPECT_EQ(timers.NextWake(), 300);
  timers.KillAll(kOther);
  EXPECT_FALSE(timers.NextWake());
  EXPECT_FALSE(timers.TakeDue(1'000'000));
}

TEST(TimerSet, RestartStartsAFreshInterval) {
  TimerSet timers;
  timers.Set({kForm, 1}, 3000, 0);
  timers.Set({kForm, 1}, 3000, 2500);
  EXPECT_EQ(timers.NextWake(), 5500);
}

TEST(TimerSet, UnderTheWindowsRuleNothingIsEarly) {
  TimerSet timers(TimerRule::kNeverEarly);
  timers.Set({kForm, 1}, 3000, 0);
  timers.Set({kForm, 2}, 100, 0);
  EXPECT_EQ(timers.TakeDue(2900), (TimerSet::Key{kForm, 2})) << "the car timer is late";
  EXPECT_FALSE(timers.TakeDue(2999)) << "the clock timer may not ride the car timer's wake";
  const Wakes run = RunUntil(timers, 0, 30'000);
  EXPECT_EQ(TicksOf(run, 1), 10);
  for (const auto& [id, when] : run.ticks)
    if (id == 1) {
      EXPECT_EQ(when % 3000, 0) << "the clock timer ticked at " << when;
    }
}

TEST(TimerSet, EqualDueTicksComeInTheOrderTheyWereSet) {
  TimerSet timers;
  timers.Set({kOther, 7}, 100, 0);
  timers.Set({kForm, 1}, 100, 0);
  EXPECT_EQ(timers.TakeDue(100), (TimerSet::Key{kOther, 7}));
  EXPECT_EQ(timers.TakeDue(100), (TimerSet::Key{kForm, 1}));
}

}  // namespace
}  // namespace ui
