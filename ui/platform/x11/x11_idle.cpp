#include "ui/platform/x11/x11_idle.h"

#include <X11/Xlib.h>
#include <X11/extensions/sync.h>

#include <cstring>

#include "ui/platform/x11/x11_internal.h"

namespace ui {

namespace {

class X11Idle final : public IdleSource {
 public:
  X11Idle(int timeout_ms, const ProgramVoice& voice) : timeout_ms_(timeout_ms), voice_(voice) {}
  ~X11Idle() override {
    if (ConnectionVoice() == &voice_) SetConnectionVoice(nullptr);
    if (!display_) return;
    if (idle_alarm_) XSyncDestroyAlarm(display_, idle_alarm_);
    if (active_alarm_) XSyncDestroyAlarm(display_, active_alarm_);
    XCloseDisplay(display_);
  }

  bool Open() {
    display_ = XOpenDisplay(nullptr);
    if (!display_) return false;
    SetConnectionVoice(&voice_);
    XSetIOErrorHandler(OnLostConnection);
    int error_base = 0, major = 0, minor = 0;
    if (!XSyncQueryExtension(display_, &event_base_, &error_base) || !XSyncInitialize(display_, &major, &minor))
      return false;
    int count = 0;
    XSyncSystemCounter* counters = XSyncListSystemCounters(display_, &count);
    for (int i = 0; i < count; ++i)
      if (std::strcmp(counters[i].name, "IDLETIME") == 0) counter_ = counters[i].counter;
    if (counters) XSyncFreeSystemCounterList(counters);
    if (!counter_) return false;
    // Passing the wanted time upwards is idle; falling below it is input.
    idle_alarm_ = Alarm(XSyncPositiveTransition);
    active_alarm_ = Alarm(XSyncNegativeTransition);
    XFlush(display_);
    return true;
  }

  const char* Name() const override { return "X Sync IDLETIME"; }
  int Fd() const override { return ConnectionNumber(display_); }
  void PrepareToWait() override { XFlush(display_); }

  void Dispatch() override {
    // XPending reads what the socket holds; a server that is gone ends the
    // process through the I/O error handler, in the backend's words.
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type != event_base_ + XSyncAlarmNotify) continue;
      const auto& alarm = reinterpret_cast<const XSyncAlarmNotifyEvent&>(event);
      if (alarm.alarm == idle_alarm_)
        idle_ = true;
      else if (alarm.alarm == active_alarm_)
        idle_ = false;
    }
  }

  bool Idle() const override { return idle_; }
  // The alarms fire on every crossing: input that ended a saver brought the
  // count below the wanted time, and the next idle time passes it again.
  void Rearm() override { idle_ = false; }

 private:
  XSyncAlarm Alarm(XSyncTestType test) {
    XSyncAlarmAttributes attributes{};
    attributes.trigger.counter = counter_;
    attributes.trigger.value_type = XSyncAbsolute;
    XSyncIntToValue(&attributes.trigger.wait_value, timeout_ms_);
    attributes.trigger.test_type = test;
    XSyncIntToValue(&attributes.delta, 0);
    attributes.events = True;
    return XSyncCreateAlarm(display_,
                            XSyncCACounter | XSyncCAValueType | XSyncCAValue | XSyncCATestType | XSyncCADelta |
                                XSyncCAEvents,
                            &attributes);
  }

  int timeout_ms_;
  const ProgramVoice voice_;
  Display* display_ = nullptr;
  int event_base_ = 0;
  XSyncCounter counter_ = 0;
  XSyncAlarm idle_alarm_ = 0;
  XSyncAlarm active_alarm_ = 0;
  bool idle_ = false;
};

}  // namespace

std::unique_ptr<IdleSource> OpenX11Idle(int timeout_ms, const ProgramVoice& voice) {
  auto source = std::make_unique<X11Idle>(timeout_ms, voice);
  if (!source->Open()) return nullptr;
  return source;
}

}  // namespace ui
