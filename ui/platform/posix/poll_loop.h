// The message loop of a POSIX backend: one poll() on the display
// connection, the wake pipe and the nearest timer. Nothing sleeps anywhere
// else. The backend supplies its connection as an EventSource; the timers
// are the shared TimerSet, so every backend ticks by the same rule.
//
// Each pass: the quit check; one event the connection already holds; else
// one timer that may tick now; else the source prepares to wait (sends what
// the handlers asked for) and the loop sleeps until the connection has
// input, the pipe is woken or the next timer falls due.
#pragma once
#include <functional>

#include "ui/platform/posix/system.h"
#include "ui/platform/posix/wake_pipe.h"
#include "ui/platform/timer_set.h"
#include "ui/platform/window_timers.h"

namespace ui::posix {

class EventSource {
 public:
  virtual ~EventSource() = default;
  virtual int Fd() const = 0;
  // Handles events already read from the connection; false when none was queued.
  virtual bool DispatchQueued() = 0;
  // Right before the sleep: sends what is pending. False when events came in
  // meanwhile: the loop dispatches them instead of sleeping. After true,
  // Waited follows without fail.
  virtual bool PrepareToWait() = 0;
  // After the sleep, with poll()'s revents for Fd (0 when something else woke
  // the loop): reads what came in. Raises ui::Error when the connection is lost.
  virtual void Waited(short revents) = 0;
};

// What a backend's loop keeps between its runs: the wake pipe, the timers
// its windows arm (on the monotonic clock), and whether it was told to quit.
struct LoopState {
  WakePipe wake;
  WindowTimers timers{TimerSet(), MonotonicMs};
  bool quit = false;

  void PostQuit() {
    quit = true;
    wake.Wake();
  }
};

struct PollLoop {
  EventSource& source;
  TimerSet& timers;
  const WakePipe& wake;
  bool& quit;  // set by PostQuit; a quit signal sets it too

  // Dispatches until `done` returns true or the loop is told to quit.
  void Run(const std::function<bool()>& done) const;
};

}  // namespace ui::posix
