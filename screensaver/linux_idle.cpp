#include "screensaver/linux_idle.h"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <string>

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

// The saver in a process of its own, forked from this one: all it opens, draws
// and decodes (a display connection, framebuffers, the pictures, fonts, the
// libraries' pages it touches) goes with it, and the waiting process stays as
// small as it was. It runs single-threaded as -fullscreen does, with the quit
// signals of its own display; it never touches the idle source it inherits
// (its descriptors close with it, the connection stays the parent's). A quit
// signal here is passed on to it, and it is waited for.
int ShowApart(const IdleRun& run, const ui::posix::WakePipe& wake, int* quit_signal) {
  const pid_t child = fork();
  if (child < 0) throw ui::Error("EOSError", std::string("no process for the saver (") + std::strerror(errno) + ")");
  if (child == 0) {
    int code = 1, signal = 0;
    try {
      code = run.show_saver(&signal);
    } catch (const std::exception& e) {
      run.tell(e.what());
    }
    if (signal != 0) ui::posix::EndBySignal(signal);
    _exit(code);  // nothing of the parent's is cleaned up here: not its connections
  }
  const int ended = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
  int status = 0;
  for (;;) {
    if (const int signal = ui::posix::QuitSignal(); signal != 0) {
      kill(child, signal);
      waitpid(child, &status, 0);
      break;
    }
    pollfd fds[2] = {{ended, POLLIN, 0}, {wake.ReadFd(), POLLIN, 0}};
    // Without a pidfd (an old kernel) the saver's end is looked for each 100 ms.
    const int n = poll(fds, ended >= 0 ? 2 : 1, ended >= 0 ? -1 : 100);
    if (n > 0 && (fds[1].revents & POLLIN)) wake.Drain();
    if (ended < 0 ? waitpid(child, &status, WNOHANG) == child
                  : (n > 0 && (fds[0].revents & POLLIN) && waitpid(child, &status, 0) == child))
      break;
  }
  if (ended >= 0) close(ended);
  *quit_signal = ui::posix::QuitSignal();
  if (*quit_signal != 0) return 0;
  if (WIFSIGNALED(status)) {
    run.tell(std::string("the saver ended by signal ") + std::to_string(WTERMSIG(status)) + " (" +
             strsignal(WTERMSIG(status)) + ")");
    return 1;
  }
  return WEXITSTATUS(status);
}

}  // namespace

std::unique_ptr<ui::IdleSource> OpenSessionIdleSource(int timeout_ms, const ui::EnvironmentLookup& env,
                                                      const ui::ProgramVoice& voice) {
  const bool wayland = Set(env, "WAYLAND_DISPLAY");
  if (wayland)
    if (auto source = ui::OpenWaylandIdle(timeout_ms)) return source;
  if (auto source = ui::OpenGnomeIdle(timeout_ms)) return source;
  // XWayland's idle count hears only X clients' input: never on Wayland.
  if (!wayland && Set(env, "DISPLAY"))
    if (auto source = ui::OpenX11Idle(timeout_ms, voice)) return source;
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
    const int code = ShowApart(run, wake, quit_signal);
    if (code != 0 || *quit_signal != 0) return code;
    source->Rearm();
  }
}

}  // namespace tavrel
