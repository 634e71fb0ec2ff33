// A private session bus for one test's compositor: dbus-daemon run as nobody,
// listening at RUNTIME/bus, where sd-bus and GLib look for the session bus of
// a user whose XDG_RUNTIME_DIR that is. Its clients (the compositor, the
// program under test, the test's tools) run as nobody too.
#pragma once
#include <memory>
#include <string>

#include "tests/display/process.h"

namespace e2e {

class PrivateSessionBus {
 public:
  // Starts it in this runtime folder (nobody's) and waits until it listens.
  explicit PrivateSessionBus(const std::string& runtime_dir);
  ~PrivateSessionBus();
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;
  // DBUS_SESSION_BUS_ADDRESS=... for a client's environment.
  std::string EnvEntry() const { return "DBUS_SESSION_BUS_ADDRESS=unix:path=" + socket_; }

 private:
  std::string socket_;
  std::unique_ptr<Process> daemon_;
};

}  // namespace e2e
