// What a session says of its user's idleness, for a saver that starts by
// itself: one of the session's own idle signals (a Wayland compositor's idle
// notifications, GNOME's idle monitor on the session bus, the X server's idle
// counter) behind one small interface, so that the waiting loop is the same
// whichever the session has. A source is event-driven: it hands the loop one
// file descriptor to poll, and between the session's signals nothing wakes.
#pragma once
#include <memory>
#include <string>

namespace ui {

class IdleSource {
 public:
  virtual ~IdleSource() = default;
  // What it listens to, for messages ("ext_idle_notifier_v1").
  virtual const char* Name() const = 0;
  // The descriptor to poll for input.
  virtual int Fd() const = 0;
  // Right before the poll: sends what is pending, so the session hears it.
  virtual void PrepareToWait() = 0;
  // After the poll woke on Fd: reads and handles what came. Raises ui::Error
  // when the connection is lost.
  virtual void Dispatch() = 0;
  // The session has been idle for the wanted time and nothing inhibits it.
  virtual bool Idle() const = 0;
  // Waits afresh for the next idle time, from now: after a saver that input
  // ended, or one that ended by itself before any input came.
  virtual void Rearm() = 0;
};

}  // namespace ui
