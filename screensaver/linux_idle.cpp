#include "screensaver/linux_idle.h"

#include <malloc.h>
#include <poll.h>

#include <cerrno>

#include "ui/error.h"
#include "ui/platform/dbus/gnome_idle.h"
#include "ui/platform/posix/wake_pipe.h"
#include "ui/platform/wayland/wayland_idle.h"
#include "ui/platform/x11/x11_idle.h"

namespace tavrel {

namespace {

bool Set(const ui::EnvironmentLookup& env, const char* name) {
  const char* value = env(name);
  return value && *value;
}

// Until the session is idle or a quit signal came; false for the signal.
bool WaitForIdle(ui::IdleSource& source, const ui::posix::WakePipe& wake) {
  for (;;) {
    if (ui::posix::QuitSignal() != 0) return false;
    source.PrepareToWait();
    if (source.Idle()) return true;
    pollfd fds[2] = {{source.Fd(), POLLIN, 0}, {wake.ReadFd(), POLLIN, 0}};
    const int n = poll(fds, 2, -1);
    if (n < 0 && errno != EINTR) throw ui::Error("EOSError", "the idle wait's poll failed");
    if (n <= 0) continue;
    if (fds[1].revents & POLLIN) wake.Drain();
    if (fds[0].revents) source.Dispatch();
  }
}

}  // namespace

std::unique_ptr<ui::IdleSource> OpenSessionIdleSource(int timeout_ms, const ui::EnvironmentLookup& env) {
  const bool wayland = Set(env, "WAYLAND_DISPLAY");
  if (wayland)
    if (auto source = ui::OpenWaylandIdle(timeout_ms)) return source;
  if (auto source = ui::OpenGnomeIdle(timeout_ms)) return source;
  // XWayland's idle count hears only X clients' input: never on Wayland.
  if (!wayland && Set(env, "DISPLAY"))
    if (auto source = ui::OpenX11Idle(timeout_ms)) return source;
  return nullptr;
}

int RunIdle(const IdleRun& run, int* quit_signal) {
  *quit_signal = 0;
  ui::posix::WakePipe wake;
  ui::posix::QuitOnSignals(wake);
  const std::unique_ptr<ui::IdleSource> source = run.open_source();
  if (!source) {
    run.no_source();
    return 1;
  }
  for (;;) {
    if (!WaitForIdle(*source, wake)) {
      *quit_signal = ui::posix::QuitSignal();
      return 0;
    }
    const int code = run.show_saver(quit_signal);
    if (code != 0 || *quit_signal != 0) return code;
    // A saver's display had the signals while it ran; they come here again.
    ui::posix::QuitOnSignals(wake);
    source->Rearm();
    // What the saver's pictures and buffers took goes back to the system, not
    // kept by the allocator for the hours of waiting ahead.
    malloc_trim(0);
  }
}

}  // namespace tavrel
