#include "tests/wayland/session_bus.h"

#include <signal.h>

#include <stdexcept>

#include "tests/wayland/sway_session.h"

namespace e2e {

PrivateSessionBus::PrivateSessionBus(const std::string& runtime_dir) : socket_(runtime_dir + "/bus") {
  daemon_ = std::make_unique<Process>(
      AsNobodyWith({}, {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=unix:path=" + socket_}));
  if (!WaitUntil([&] { return FileExists(socket_) || !daemon_->Running(); }, 10s, 20ms) || !daemon_->Running())
    throw std::runtime_error("the session bus did not start");
}

PrivateSessionBus::~PrivateSessionBus() {
  daemon_->Signal(SIGTERM);
  if (!daemon_->WaitForExit(5s)) daemon_->Kill();
}

}  // namespace e2e
