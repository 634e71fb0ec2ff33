#include "ui/platform/timer_set.h"

#include <algorithm>

namespace ui {

void TimerSet::Set(Key key, int interval_ms, int64_t now_ms) {
  const int64_t interval = std::max(interval_ms, kMinimumIntervalMs);
  timers_[key] = Entry{interval, now_ms + interval, ++sets_};
}

void TimerSet::Kill(Key key) { timers_.erase(key); }

void TimerSet::KillAll(void* owner) {
  for (auto it = timers_.begin(); it != timers_.end();)
    it = it->first.first == owner ? timers_.erase(it) : std::next(it);
}

std::optional<int64_t> TimerSet::NextWake() const {
  std::optional<int64_t> wake;
  for (const auto& [key, e] : timers_)
    if (!wake || e.due_ms < *wake) wake = e.due_ms;
  return wake;
}

int64_t TimerSet::EarliestTick(const Entry& e) const {
  return rule_ == TimerRule::kSharedWakes ? e.due_ms - e.interval_ms / kEarlyShare : e.due_ms;
}

std::optional<TimerSet::Key> TimerSet::TakeDue(int64_t now_ms) {
  auto due = timers_.end();
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    const Entry& e = it->second;
    if (EarliestTick(e) > now_ms) continue;
    if (due == timers_.end() || e.due_ms < due->second.due_ms ||
        (e.due_ms == due->second.due_ms && e.order < due->second.order))
      due = it;
  }
  if (due == timers_.end()) return std::nullopt;
  Entry& e = due->second;
  // The next tick on the grid after now: the missed ones are merged into this one.
  e.due_ms = now_ms < e.due_ms ? e.due_ms + e.interval_ms
                               : e.due_ms + ((now_ms - e.due_ms) / e.interval_ms + 1) * e.interval_ms;
  return due->first;
}

}  // namespace ui
