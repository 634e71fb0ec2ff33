// How a backend that keeps its timers in a TimerSet (headless, X11, Wayland)
// arms them: one path from a window's SetTimer, KillTimer and PassOverTimer
// to the set, against the backend's clock, and one path back from a tick to
// the form. A helper of the backend's with a timer of its own (X11's retry of
// the input grab) arms it the same way, under its own ids.
#pragma once
#include <cstdint>
#include <functional>

#include "ui/platform/platform.h"
#include "ui/platform/timer_set.h"

namespace ui {

// A backend's timers and the clock it sets them by (the monotonic clock, or
// the headless backend's virtual one). Its loop ticks them: set.TickDue(now()).
struct WindowTimers {
  TimerSet set;
  std::function<int64_t()> now;
};

// Something the backend's timers tick for. Its timers die with it.
class Timed : public TimerOwner {
 public:
  explicit Timed(WindowTimers& timers) : timers_(timers) {}
  ~Timed() override { timers_.set.KillAll(*this); }
  Timed(const Timed&) = delete;
  Timed& operator=(const Timed&) = delete;

 protected:
  void Arm(int timer_id, int interval_ms) { timers_.set.Set({this, timer_id}, interval_ms, timers_.now()); }
  void Disarm(int timer_id) { timers_.set.Kill({this, timer_id}); }
  void Quiet(int timer_id, int ticks) { timers_.set.PassOver({this, timer_id}, ticks); }
  void DisarmAll() { timers_.set.KillAll(*this); }

 private:
  WindowTimers& timers_;
};

// A native window whose timers are the backend's: each tick goes to the form
// as NativeTimer. Once the window is gone (destroyed from outside) its
// timers are killed and it arms none again: nothing is left to tick for.
class TimerWindow : public NativeWindow, private Timed {
 public:
  TimerWindow(WindowTimers& timers, WindowEvents& events) : Timed(timers), form_(events) {}

  void SetTimer(int timer_id, int interval_ms) final {
    if (!gone_) Arm(timer_id, interval_ms);
  }
  void KillTimer(int timer_id) final { Disarm(timer_id); }
  void PassOverTimer(int timer_id, int ticks) final { Quiet(timer_id, ticks); }

 protected:
  void TimersGone() {
    gone_ = true;
    DisarmAll();
  }

 private:
  void TimerTick(int timer_id, int passed_over) final { form_.NativeTimer(timer_id, passed_over); }

  WindowEvents& form_;
  bool gone_ = false;
};

}  // namespace ui
