/*
 * Setters store a value and leave it to UpdateTimer to bring the native timer in line with the
 * whole state. Tick runs the handler, exposing the passed-over count only for that call.
 */
#include "ui/widgets/timer.h"

#include "ui/widgets/form.h"

namespace ui {

Timer::Timer(Form& form, std::string name, int id) : Component(std::move(name)), form_(form), id_(id) {}

void Timer::SetInterval(int interval_ms) {
  if (interval_ms == interval_) return;
  interval_ = interval_ms;
  UpdateTimer();
}

void Timer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  UpdateTimer();
}

void Timer::SetOnTimer(NotifyEvent handler) {
  on_timer_ = std::move(handler);
  // Handlers aren't compared, so assigning one restarts a running period.
  UpdateTimer();
}

void Timer::UpdateTimer() {
  NativeWindow* window = form_.Native();
  // With the window gone there is nothing to kill; only the flag is cleared.
  if (armed_ && window) window->KillTimer(id_);
  armed_ = false;
  if (window && enabled_ && interval_ > 0 && on_timer_) {
    window->SetTimer(id_, interval_);
    armed_ = true;
  }
}

void Timer::PassOver(int ticks) {
  NativeWindow* window = form_.Native();
  if (armed_ && window) window->PassOverTimer(id_, ticks);
}

void Timer::Tick(int passed_over) {
  // A tick arriving once disabled is dropped.
  if (!enabled_ || !on_timer_) return;
  passed_over_ = passed_over;
  struct Spent {  // also when the handler raises
    int& count;
    ~Spent() { count = 0; }
  } spent{passed_over_};
  on_timer_(*this);
}

}  // namespace ui
