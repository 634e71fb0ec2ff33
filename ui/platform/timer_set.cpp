#include "ui/platform/timer_set.h"

#include <algorithm>

namespace ui {

void TimerSet::Set(Key key, int interval_ms, int64_t now_ms) {
  const int64_t interval = std::max(interval_ms, kMinimumIntervalMs);
  timers_[key] = Entry{interval, now_ms + interval, 0, ++sets_};
}

void TimerSet::Kill(Key key) { timers_.erase(key); }

void TimerSet::KillAll(const TimerOwner& owner) {
  for (auto it = timers_.begin(); it != timers_.end();)
    it = it->first.owner == &owner ? timers_.erase(it) : std::next(it);
}

void TimerSet::PassOver(Key key, int ticks) {
  const auto it = timers_.find(key);
  if (it != timers_.end()) it->second.quiet = std::max(ticks, 0);
}

std::optional<int64_t> TimerSet::NextWake() const {
  std::optional<int64_t> wake;
  const auto consider = [&wake](int64_t when) {
    if (!wake || when < *wake) wake = when;
  };
  for (const auto& [key, e] : timers_) consider(e.OwnWake());
  // A tick passed over still carries what would have ridden its wake: the
  // loop wakes there when another timer may tick early by then.
  for (const auto& [key, x] : timers_) {
    if (x.quiet == 0) continue;
    for (const auto& [other, y] : timers_) {
      const int64_t own = y.OwnWake();
      const int64_t earliest = EarliestTick(y, own);
      if (other == key || earliest >= own) continue;
      int64_t tick = x.due_ms;  // x's first tick passed over at or after `earliest`
      if (tick < earliest) tick += (earliest - tick + x.interval_ms - 1) / x.interval_ms * x.interval_ms;
      if (tick < own && tick < x.OwnWake()) consider(tick);
    }
  }
  return wake;
}

int64_t TimerSet::EarliestTick(const Entry& e, int64_t due_ms) const {
  return rule_ == TimerRule::kSharedWakes ? due_ms - e.interval_ms / kEarlyShare : due_ms;
}

std::optional<TimerSet::Tick> TimerSet::TakeDue(int64_t now_ms) {
  auto due = timers_.end();
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    const Entry& e = it->second;
    if (EarliestTick(e, e.due_ms) > now_ms) continue;
    if (due == timers_.end() || e.due_ms < due->second.due_ms ||
        (e.due_ms == due->second.due_ms && e.order < due->second.order))
      due = it;
  }
  if (due == timers_.end()) return std::nullopt;
  Entry& e = due->second;
  // The grid's ticks up to now: the missed ones merge into this one, but
  // those passed over are counted, for the handler to run each.
  const int64_t ticks = now_ms < e.due_ms ? 1 : (now_ms - e.due_ms) / e.interval_ms + 1;
  const int64_t passed_over = std::min(ticks - 1, e.quiet);
  e.quiet -= std::min(ticks, e.quiet);
  e.due_ms += ticks * e.interval_ms;
  return Tick{due->first, static_cast<int>(passed_over)};
}

bool TimerSet::TickDue(int64_t now_ms) {
  const auto due = TakeDue(now_ms);
  if (!due) return false;
  due->key.owner->TimerTick(due->key.id, due->passed_over);
  return true;
}

}  // namespace ui
