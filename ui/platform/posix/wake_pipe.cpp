#include "ui/platform/posix/wake_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "ui/error.h"

namespace ui::posix {

namespace {

volatile std::sig_atomic_t g_quit_signal = 0;
volatile int g_signal_pipe = -1;  // the write end

void OnQuitSignal(int sig) {
  if (g_quit_signal == 0) g_quit_signal = sig;
  if (g_signal_pipe >= 0) {
    const char byte = 'q';
    [[maybe_unused]] const ssize_t n = write(g_signal_pipe, &byte, 1);
  }
}

}  // namespace

WakePipe::WakePipe() {
  if (pipe(fds_) != 0) throw Error("EOSError", "no pipe for the event loop");
  for (int fd : fds_) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
}

WakePipe::~WakePipe() {
  ForgetQuitSignals(*this);
  close(fds_[0]);
  close(fds_[1]);
}

void WakePipe::Wake() const {
  const char byte = 'q';
  [[maybe_unused]] const ssize_t n = write(fds_[1], &byte, 1);
}

void WakePipe::Drain() const {
  char buffer[64];
  while (read(fds_[0], buffer, sizeof buffer) > 0) {
  }
}

void QuitOnSignals(const WakePipe& pipe) {
  g_signal_pipe = pipe.fds_[1];
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

void ForgetQuitSignals(const WakePipe& pipe) {
  if (g_signal_pipe == pipe.fds_[1]) g_signal_pipe = -1;
}

int QuitSignal() { return g_quit_signal; }

void EndBySignal(int sig) {
  signal(sig, SIG_DFL);
  sigset_t only{};
  sigemptyset(&only);
  sigaddset(&only, sig);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(sig);
  _exit(128 + sig);  // not reached for the signals it is used with
}

}  // namespace ui::posix
