// The timers of a backend's windows: when each ticks next, and which one
// ticks now. Every backend that runs its own loop (headless, X11, Wayland)
// keeps its timers here, so they all tick by one rule:
//
// - A timer keeps to its own grid: its start plus whole intervals. A late
//   tick does not push the later ones back.
// - Ticks missed while the program was busy merge into one, which comes as
//   soon as the loop is free again; the next is the first grid point after it.
// - A timer due within 1/16 of its interval may tick early, when the loop is
//   awake anyway (another timer's tick, an event), instead of waking the
//   program on its own: a 3 s timer rides a 100 ms one, and the process wakes
//   ten times a second, not ten and a third. Among timers that may tick, the
//   most overdue goes first, early ones last; equal ones in the order they
//   were set.
// - Intervals under 10 ms are 10 ms. Setting a timer again starts a fresh
//   interval from then.
// - A timer told that its next ticks would change nothing (PassOver) wakes
//   nothing for them. They stay on its grid: one that falls due while the
//   loop is awake anyway ticks, and says how many passed before it; where
//   another timer's early tick would have ridden one, the loop wakes there
//   all the same. So the other timers tick when they would have, and the
//   handlers run in the same order (an input's wake aside, which a passed-over
//   tick may have ridden): only the quiet ticks' own wakes are spared.
//
// A Windows timer is never early. That rule is the other choice here
// (TimerRule::kNeverEarly), so that tests can run the scene under both.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace ui {

// Whose timer it is: what a tick is delivered to (a backend's window, or a
// helper of the backend's that keeps a timer of its own).
class TimerOwner {
 public:
  virtual ~TimerOwner() = default;
  // `passed_over`: ticks of this timer before this one that came without a
  // tick of their own (PassOver), oldest first.
  virtual void TimerTick(int timer_id, int passed_over) = 0;
};

enum class TimerRule {
  kSharedWakes,  // may ride another wake up to 1/16 of the interval early
  kNeverEarly,   // as Windows: a tick never comes before its time
};

class TimerSet {
 public:
  // Whose timer and its id; ids are the owner's own.
  struct Key {
    TimerOwner* owner = nullptr;
    int id = 0;
    bool operator==(const Key&) const = default;
  };

  explicit TimerSet(TimerRule rule = TimerRule::kSharedWakes) : rule_(rule) {}

  TimerRule Rule() const { return rule_; }
  // A tick as the loop delivers it: whose, and how many ticks of the same
  // timer were passed over before it (PassOver), for its handler to run first.
  struct Tick {
    Key key;
    int passed_over = 0;
  };

  // Starts or restarts a timer: its first tick comes an interval after now.
  void Set(Key key, int interval_ms, int64_t now_ms);
  void Kill(Key key);
  void KillAll(const TimerOwner& owner);
  bool Empty() const { return timers_.empty(); }
  // The timer's next `ticks` ticks need no wake of their own; 0 ends that.
  // Setting the timer again ends it too.
  void PassOver(Key key, int ticks);

  // When the loop must be awake next: the earliest tick that needs a wake;
  // none without timers.
  std::optional<int64_t> NextWake() const;
  // The timer that ticks at now, moved on to its next tick; none when no
  // timer may tick yet.
  std::optional<Tick> TakeDue(int64_t now_ms);
  // What a loop does with it: TakeDue, and the tick delivered to its owner
  // (which may set and kill timers meanwhile). False when none was due.
  bool TickDue(int64_t now_ms);

  static constexpr int kMinimumIntervalMs = 10;
  static constexpr int kEarlyShare = 16;  // may tick interval/16 early

 private:
  struct Entry {
    int64_t interval_ms = 0;
    int64_t due_ms = 0;    // its next tick on the grid, passed over or not
    int64_t quiet = 0;     // ticks from due_ms on that need no wake
    uint64_t order = 0;    // when it was set, for ties
    int64_t OwnWake() const { return due_ms + quiet * interval_ms; }
  };
  // The earliest moment a tick due at `due_ms` may come.
  int64_t EarliestTick(const Entry& e, int64_t due_ms) const;

  // Owners by address, then ids: any total order serves, as ties are
  // broken by `order`.
  struct KeyOrder {
    bool operator()(const Key& a, const Key& b) const {
      if (a.owner != b.owner) return std::less<const TimerOwner*>()(a.owner, b.owner);
      return a.id < b.id;
    }
  };

  TimerRule rule_;
  uint64_t sets_ = 0;
  std::map<Key, Entry, KeyOrder> timers_;
};

}  // namespace ui
