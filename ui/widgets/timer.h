// The timer component: while enabled, with a non-zero interval and a handler,
// it ticks on its form's window every `interval` ms. Ticks come through the
// message loop, one handler at a time: a tick that falls due while a handler
// runs is handled after it, and ticks missed meanwhile are not made up.
// Changing the interval or enabling restarts the period; setting a value it
// already has changes nothing. A handler that knows its next ticks would
// change nothing can spare the program their wakes (PassOver).
#pragma once
#include <string>

#include "ui/widgets/component.h"

namespace ui {

class Form;

class Timer : public Component {
 public:
  Timer(Form& form, std::string name, int id);

  int Interval() const { return interval_; }
  void SetInterval(int interval_ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  void SetOnTimer(NotifyEvent handler);
  const NotifyEvent& OnTimer() const { return on_timer_; }

  // The next `ticks` ticks would change nothing: where the window's loop
  // can, they wake nothing and come with the next tick that does
  // (TicksPassedOver), so its handler runs them first; elsewhere each comes
  // as usual. 0 ends that; so does restarting the period.
  void PassOver(int ticks);
  // During a tick: how many ticks before it were passed over.
  int TicksPassedOver() const { return passed_over_; }

  // The form's window exists (or is gone): arms or disarms the native timer.
  void UpdateTimer();
  void Tick(int passed_over);
  int Id() const { return id_; }

 private:
  Form& form_;
  int id_;
  int interval_ = 1000;
  bool enabled_ = true;
  bool armed_ = false;
  int passed_over_ = 0;
  NotifyEvent on_timer_;
};

}  // namespace ui
