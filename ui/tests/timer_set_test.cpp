// The backends' timers: each keeps to its own grid, missed ticks merge into
// one, and a long timer rides on a short one's wake instead of its own
// (never under the Windows rule).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/platform/timer_set.h"

namespace ui {
namespace {

// Stand-in windows: the set only compares their addresses, but for TickDue.
struct StandIn : TimerOwner {
  std::vector<std::pair<int, int>> ticks;  // timer id, passed over
  void TimerTick(int timer_id, int passed_over) override { ticks.push_back({timer_id, passed_over}); }
};
StandIn form_window, other_window;
TimerOwner* const kForm = &form_window;
TimerOwner* const kOther = &other_window;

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
    while (const auto due = timers.TakeDue(now)) run.ticks.push_back({due->key.id, now});
  }
}

std::optional<TimerSet::Key> Next(TimerSet& timers, int64_t now) {
  const auto due = timers.TakeDue(now);
  return due ? std::optional<TimerSet::Key>(due->key) : std::nullopt;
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
  timers.KillAll(*kForm);
  EXPECT_EQ(timers.NextWake(), 300);
  timers.KillAll(*kOther);
  EXPECT_FALSE(timers.NextWake());
  EXPECT_FALSE(timers.TakeDue(1'000'000));
}

TEST(TimerSet, ADueTickGoesToItsOwnerWithWhatWasPassedOver) {
  StandIn form, other;
  TimerSet timers;
  timers.Set({&form, 1}, 1000, 0);
  timers.Set({&other, 2}, 100, 0);
  ASSERT_TRUE(timers.TickDue(100));
  timers.PassOver({&other, 2}, 2);
  ASSERT_EQ(timers.NextWake(), 400);
  ASSERT_TRUE(timers.TickDue(400));
  timers.Kill({&other, 2});
  ASSERT_TRUE(timers.TickDue(1000));
  EXPECT_FALSE(timers.TickDue(1000));
  EXPECT_EQ(form.ticks, (std::vector<std::pair<int, int>>{{1, 0}}));
  EXPECT_EQ(other.ticks, (std::vector<std::pair<int, int>>{{2, 0}, {2, 2}}));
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
  EXPECT_EQ(Next(timers, 2900), (TimerSet::Key{kForm, 2})) << "the car timer is late";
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
  EXPECT_EQ(Next(timers, 100), (TimerSet::Key{kOther, 7}));
  EXPECT_EQ(Next(timers, 100), (TimerSet::Key{kForm, 1}));
}

TEST(TimerSet, PassedOverTicksWakeNothingAndComeCountedWithTheNext) {
  TimerSet timers;
  timers.Set({kForm, 1}, 100, 0);
  ASSERT_TRUE(timers.TakeDue(100));
  timers.PassOver({kForm, 1}, 5);
  EXPECT_EQ(timers.NextWake(), 700) << "200 to 600 are passed over";
  const auto tick = timers.TakeDue(700);
  ASSERT_TRUE(tick);
  EXPECT_EQ(tick->passed_over, 5);
  EXPECT_EQ(timers.NextWake(), 800);
}

TEST(TimerSet, APassedOverTickComesWhenTheLoopIsAwakeAnyway) {
  TimerSet timers;
  timers.Set({kForm, 1}, 100, 0);
  timers.PassOver({kForm, 1}, 5);  // 100 to 500
  // An event woke the loop at 250: the tick of 200 comes, after the one of 100.
  const auto tick = timers.TakeDue(250);
  ASSERT_TRUE(tick);
  EXPECT_EQ(tick->passed_over, 1);
  EXPECT_EQ(timers.NextWake(), 600) << "300 to 500 are still passed over";
  timers.PassOver({kForm, 1}, 0);
  EXPECT_EQ(timers.NextWake(), 300);
  timers.PassOver({kForm, 1}, 2);
  timers.Set({kForm, 1}, 100, 250);
  EXPECT_EQ(timers.NextWake(), 350) << "setting it again ends the passing over";
}

// The handlers' order and the clock timer's moments with ticks passed over
// are those without: a 3 s clock timer and a 100 ms car timer whose handler
// passes over the ticks a pattern says would change nothing.
struct PassOverCase {
  const char* name;
  TimerRule rule;
  int64_t clock_start_ms;  // where the clock timer's grid lies against the car's
};

class PassOver : public ::testing::TestWithParam<PassOverCase> {};

struct Handled {
  std::vector<int> order;                 // timer ids, a passed-over tick as its own
  std::vector<int64_t> clock_ticks;       // when the clock timer ticked
  int wakes = 0;
};

Handled RunCarAndClock(const PassOverCase& c, bool pass_over) {
  TimerSet timers(c.rule);
  const TimerSet::Key car{kForm, 2}, clock{kForm, 1};
  timers.Set(car, 100, 0);
  timers.Set(clock, 3000, c.clock_start_ms);
  Handled run;
  int car_ticks = 0;
  // What the handler foresees after its own or the clock's tick: runs of
  // quiet ticks of changing length, cut short by the clock's.
  const auto foresee = [&] {
    const int n = car_ticks % 17;
    if (pass_over) timers.PassOver(car, n < 11 ? 11 - n : 0);
  };
  for (int64_t now = 0;;) {
    const auto wake = timers.NextWake();
    if (!wake || *wake > 60'000) return run;
    now = std::max(now, *wake);
    ++run.wakes;
    while (const auto due = timers.TakeDue(now)) {
      for (int i = 0; i <= due->passed_over; ++i) run.order.push_back(due->key.id);
      if (due->key == car) car_ticks += due->passed_over + 1;
      if (due->key == clock) run.clock_ticks.push_back(now);
      foresee();
    }
  }
}

TEST_P(PassOver, SameHandlersInTheSameOrderWithFewerWakes) {
  const Handled plain = RunCarAndClock(GetParam(), false);
  const Handled spared = RunCarAndClock(GetParam(), true);
  // At the end, car ticks passed over may still wait for a wake.
  const auto parted = std::mismatch(spared.order.begin(), spared.order.end(), plain.order.begin(), plain.order.end());
  EXPECT_TRUE(parted.first == spared.order.end() && std::count(parted.second, plain.order.end(), 1) == 0)
      << "the handlers part after " << (parted.first - spared.order.begin()) << " of " << plain.order.size()
      << ", " << std::count(spared.order.begin(), parted.first, 1) << " clock ticks in";
  EXPECT_EQ(spared.clock_ticks, plain.clock_ticks);
  EXPECT_LT(spared.wakes, plain.wakes * 3 / 4) << plain.wakes << " wakes without";
}

INSTANTIATE_TEST_SUITE_P(TimerSet, PassOver,
                         ::testing::Values(PassOverCase{"SharedWakesOnOneGrid", TimerRule::kSharedWakes, 0},
                                           PassOverCase{"SharedWakesClockOffGrid", TimerRule::kSharedWakes, 37},
                                           PassOverCase{"SharedWakesClockJustAfter", TimerRule::kSharedWakes, 95},
                                           PassOverCase{"WindowsRuleOnOneGrid", TimerRule::kNeverEarly, 0},
                                           PassOverCase{"WindowsRuleClockOffGrid", TimerRule::kNeverEarly, 37}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace ui
