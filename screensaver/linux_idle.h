// `tavrel --idle SECONDS`: one long-running process that waits in the
// session's own idle signal (an IdleSource) until the session has been idle
// that long and nothing inhibits it, shows the saver (the -fullscreen run, in
// a process forked for it, on a display connection of its own), and waits
// again. Waiting is a state of this loop, not of a saver: while waiting the
// process holds no window, no framebuffer and nothing a saver loaded, and
// wakes only when the session's signal or a quit signal comes (one poll, no
// timer).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ui/platform/backend.h"
#include "ui/platform/idle_source.h"
#include "ui/platform/program_voice.h"

namespace tavrel {

// The session's idle signal for a wait of this length, in the order the
// desktops are told apart: a Wayland compositor's own protocol, else GNOME's
// idle monitor on the session bus, else (an X11 session only) the X server's
// idle counter. Null when there is none of them. What a source has to tell
// (a display gone) it says with the program's voice.
std::unique_ptr<ui::IdleSource> OpenSessionIdleSource(int timeout_ms, const ui::EnvironmentLookup& env,
                                                      const ui::ProgramVoice& voice);

struct IdleRun {
  // The session's idle signal (OpenSessionIdleSource); null when it has none.
  std::function<std::unique_ptr<ui::IdleSource>()> open_source;
  // Tells that the session has no idle signal.
  std::function<void()> no_source;
  // Shows the saver until it ends; returns its exit code, and the quit signal
  // that ended it (0 when input did) in *quit_signal. Run in the saver's own
  // process; an error it raises is told there and ends it with 1.
  std::function<int(int* quit_signal)> show_saver;
  // Tells an error, one line.
  std::function<void(const std::string&)> tell;
};

// Opens the session's idle signal, then waits and shows the saver until a
// quit signal (SIGTERM, SIGINT, SIGHUP) or a saver's error ends it; returns
// the exit code (1 for a session without an idle signal, or a saver that
// failed), and the signal in *quit_signal (passed on to a saver that shows). The signals are caught from before the source is opened, so
// one that comes at any time ends it after cleaning up. Raises ui::Error when
// the session's signal is lost.
int RunIdle(const IdleRun& run, int* quit_signal);

}  // namespace tavrel
