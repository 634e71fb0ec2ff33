// Debian's XScreenSaver daemon on a private Xvfb, for tests of a program it
// runs. The daemon refuses to run programs as root, and CI runs as root from a
// clone that user `nobody` may not be able to read: so it runs as `nobody`,
// with a temporary HOME whose .xscreensaver lists one program as its only
// one, and everything that program needs is first copied into a stage
// folder that `nobody` can read.
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/display/process.h"
#include "tests/display/xvfb.h"

namespace e2e {

// A folder anyone may read, removed with everything in it.
class ReadableStage {
 public:
  ReadableStage();
  const std::string& path() const { return dir_.path(); }
  // Copies a file or folder into the stage as `name` (which may name folders
  // of the stage to make on the way); returns its new path.
  std::string Copy(const std::string& from, const std::string& name);

 private:
  TempDir dir_{"tavrel-stage"};
};

// Why this machine cannot run programs as `nobody` (no runuser, no user
// nobody, not root), or empty when it can.
std::string NobodyUnavailable();

// `argv` run as nobody with HOME, this display's environment and `extra_env`.
std::vector<std::string> AsNobody(const Xvfb& x, const std::string& home, const std::vector<std::string>& argv,
                                  const std::vector<std::string>& extra_env = {});

// Waits until a daemon just started answers (`answers` returns true); raises
// an error with its log when it ends first or `limit` runs out.
void WaitUntilItAnswers(Process& daemon, const std::string& name, const std::function<bool()>& answers,
                        const std::function<std::string()>& log, std::chrono::seconds limit);

class XScreenSaverSession {
 public:
  // Why this machine cannot run the daemon (no xscreensaver, no user
  // nobody, not root), or empty when it can.
  static std::string Unavailable();

  // Writes HOME/.xscreensaver under `stage` with `command` (e.g.
  // "/tmp/tavrel-stage-x/tavrel -root") as its only program, starts the
  // daemon as nobody and waits until it answers.
  XScreenSaverSession(const Xvfb& x, const ReadableStage& stage, const std::string& command);
  ~XScreenSaverSession();
  XScreenSaverSession(const XScreenSaverSession&) = delete;
  XScreenSaverSession& operator=(const XScreenSaverSession&) = delete;

  // xscreensaver-command with one option (-activate, -deactivate, ...); its exit status.
  int Command(const std::string& option) const;
  // The daemon's own log (it runs with -verbose).
  std::string Log() const { return ReadFile(log_); }

 private:
  const Xvfb& x_;
  std::string home_, log_;
  std::unique_ptr<Process> daemon_;
};

}  // namespace e2e
