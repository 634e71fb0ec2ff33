// The self-pipe that wakes a POSIX backend's poll() loop: PostQuit writes a
// byte to it, and so do the signals a host stops a program with, whose
// handler may do nothing else safely.
#pragma once

namespace ui::posix {

class WakePipe {
 public:
  WakePipe();  // raises ui::Error when the system gives no pipe
  ~WakePipe();
  WakePipe(const WakePipe&) = delete;
  WakePipe& operator=(const WakePipe&) = delete;

  int ReadFd() const { return fds_[0]; }
  // Async-signal-safe.
  void Wake() const;
  // Empties the pipe after the loop woke on it.
  void Drain() const;

 private:
  friend void QuitOnSignals(const WakePipe& pipe);
  friend void ForgetQuitSignals(const WakePipe& pipe);
  int fds_[2] = {-1, -1};
};

// SIGTERM, SIGINT and SIGHUP are recorded and wake `pipe`'s loop instead of
// ending the process on the spot, so the program can clean up; SIGPIPE is
// ignored, so a display server that went away is an error the loop sees,
// not a silent death. One pipe per process, as signals are.
void QuitOnSignals(const WakePipe& pipe);
// A pipe going away stops being woken.
void ForgetQuitSignals(const WakePipe& pipe);
// The first quit signal received, 0 before any.
int QuitSignal();
// Ends the process by `sig` after the program has cleaned up: the default
// action restored and the signal raised again, so that whoever stopped it
// (a screensaver host) sees it die by the signal it sent, not exit normally.
[[noreturn]] void EndBySignal(int sig);

}  // namespace ui::posix
