// MATE's screensaver daemon on a private Xvfb, with the package's entry for
// tavrel as its one theme. The daemon refuses no user, but runs here as
// `nobody` like a desktop user, with a temporary HOME, in a D-Bus session of
// its own (its commands reach it over that bus).
//
// MATE runs a theme's program only from the folders screensaver programs are
// installed in (/usr/libexec/xscreensaver among them), never from PATH. The
// package puts tavrel there; the test does not install it, so the daemon runs
// in a mount namespace of its own where that folder is a stage holding the
// built program and its pictures. Its entry comes from XDG_DATA_DIRS, as
// installed entries do; its settings (mode 'single', themes
// ['screensavers-tavrel'], no lock) from GLib's keyfile backend.
#pragma once
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/display/process.h"
#include "tests/display/xvfb.h"
#include "tests/x11/xscreensaver_session.h"

namespace e2e {

class MateSession {
 public:
  // Why this machine cannot run the daemon here, or empty when it can.
  static std::string Unavailable();

  // Stages the program (with its TavrelData beside it) and the entry, starts
  // the daemon and waits until it answers.
  MateSession(const Xvfb& x, const std::string& program, const std::string& entry);
  ~MateSession();
  MateSession(const MateSession&) = delete;
  MateSession& operator=(const MateSession&) = delete;

  // mate-screensaver-command with one option; its exit status.
  int Command(const std::string& option, std::string* output = nullptr) const;
  // The running tavrel processes the daemon started.
  std::vector<pid_t> Programs() const;
  // The daemon's debug log, with what its themes wrote.
  std::string Log() const { return ReadFile(stage_.path() + "/mate-screensaver.log"); }

 private:
  const Xvfb& x_;
  ReadableStage stage_;
  std::string home_, bus_;
  std::unique_ptr<Process> daemon_;
};

}  // namespace e2e
