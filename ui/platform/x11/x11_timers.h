// The X11 event loop's timers: when each comes next, and which one ticks now.
//
// A timer keeps to its own grid (its start plus whole intervals), as a
// Windows timer does: a late tick does not push the later ones back, and the
// ticks it missed are merged into it. A timer due within 1/16 of its interval
// ticks early with another one's tick instead of waking the program on its
// own: a 3 s timer rides on a 100 ms one and the process wakes ten times a
// second, not ten and a third.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace ui {

class X11Window;

class TimerSet {
 public:
  using Key = std::pair<X11Window*, int>;  // the window and its timer id

  // Starts or restarts a timer: its first tick comes an interval after now.
  // Intervals under 10 ms are 10 ms, as Windows makes them.
  void Set(Key key, int interval_ms, int64_t now_ms);
  void Kill(Key key);
  void KillAll(X11Window* window);

  // When the loop must be awake next: the earliest due tick; none without timers.
  std::optional<int64_t> NextWake() const;
  // The timer that ticks at now (the most overdue, early ones last), moved
  // on to its next tick; none when no timer is due.
  std::optional<Key> TakeDue(int64_t now_ms);

  static constexpr int kMinimumIntervalMs = 10;
  static constexpr int kEarlyShare = 16;  // may tick interval/16 early

 private:
  struct Entry {
    int64_t interval_ms = 0;
    int64_t due_ms = 0;
  };
  std::map<Key, Entry> timers_;
};

}  // namespace ui
