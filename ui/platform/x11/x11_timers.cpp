/*
 * Keeps each timer's next due time in a map; a caller can sleep until NextWake, then call TakeDue
 * until it yields none.
 */
#include "ui/platform/x11/x11_timers.h"

#include <algorithm>

namespace ui {

void TimerSet::Set(Key key, int interval_ms, int64_t now_ms) {
  const int64_t interval = std::max(interval_ms, kMinimumIntervalMs);
  timers_[key] = Entry{interval, now_ms + interval};
}

void TimerSet::Kill(Key key) { timers_.erase(key); }

void TimerSet::KillAll(X11Window* window) {
  for (auto it = timers_.begin(); it != timers_.end();) it = it->first.first == window ? timers_.erase(it) : std::next(it);
}

std::optional<int64_t> TimerSet::NextWake() const {
  std::optional<int64_t> wake;
  for (const auto& [key, e] : timers_)
    if (!wake || e.due_ms < *wake) wake = e.due_ms;
  return wake;
}

std::optional<TimerSet::Key> TimerSet::TakeDue(int64_t now_ms) {
  auto due = timers_.end();
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    const Entry& e = it->second;
    // Integer division: a 100 ms timer may tick 6 ms early, a 10 ms one not at all.
    if (e.due_ms - e.interval_ms / kEarlyShare > now_ms) continue;
    if (due == timers_.end() || e.due_ms < due->second.due_ms) due = it;
  }
  if (due == timers_.end()) return std::nullopt;
  // Due at 100 every 50 and taken at 230: 130 / 50 + 1 = 3 intervals, so 250 is next. Taken early
  // at 98, it moves to 150.
  Entry& e = due->second;
  // The next tick on the grid after now: the missed ones are merged into this one.
  e.due_ms = now_ms < e.due_ms ? e.due_ms + e.interval_ms
                               : e.due_ms + ((now_ms - e.due_ms) / e.interval_ms + 1) * e.interval_ms;
  return due->first;
}

}  // namespace ui
