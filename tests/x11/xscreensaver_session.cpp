/*
 * Runs a daemon as user nobody on a test's display and ends it afterwards. A session keeps its
 * HOME and log in a stage that must exist first: it writes the settings file, starts the daemon
 * through AsNobody, then polls it with the same command wrapper that later carries the test's
 * requests. A daemon that never answers makes the constructor throw, so a finished session has
 * answered at least once.
 */
#include "tests/x11/xscreensaver_session.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <thread>

namespace e2e {

ReadableStage::ReadableStage() { chmod(path().c_str(), 0755); }

std::string ReadableStage::Copy(const std::string& from, const std::string& name) {
  const std::string to = path() + "/" + name;
  // For the name "xsecurelock/saver_tavrel", mkdir first makes the stage's xsecurelock folder. -L
  // copies what links point to, so the stage holds no link back to a place nobody can't read; the
  // capital X adds execute only to folders and to files that already have it.
  if (RunCommand({"mkdir", "-p", to.substr(0, to.find_last_of('/'))}) != 0 || RunCommand({"cp", "-rL", from, to}) != 0 || RunCommand({"chmod", "-R", "a+rX", to}) != 0)
    throw std::runtime_error("cannot stage " + from);
  return to;
}

std::string NobodyUnavailable() {
  if (!FileExists("/usr/sbin/runuser")) return "runuser is missing";
  if (!getpwnam("nobody")) return "there is no user nobody";
  if (geteuid() != 0) return "running a program as nobody needs root";
  return "";
}

std::vector<std::string> AsNobody(const Xvfb& x, const std::string& home, const std::vector<std::string>& argv,
                                  const std::vector<std::string>& extra_env) {
  // env takes NAME=value words up to the first other word, so argv has to come last. Of two
  // settings for one name the later wins, so extra_env can override HOME and the display's own.
  std::vector<std::string> wrapped{"runuser", "-u", "nobody", "--", "env", "HOME=" + home};
  for (const auto& kv : x.Env()) wrapped.push_back(kv);
  wrapped.insert(wrapped.end(), extra_env.begin(), extra_env.end());
  wrapped.insert(wrapped.end(), argv.begin(), argv.end());
  return wrapped;
}

void WaitUntilItAnswers(Process& daemon, const std::string& name, const std::function<bool()>& answers,
                        const std::function<std::string()>& log, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!answers()) {
    // Checked only after a failed try, so a slow answers() can overrun the limit.
    if (!daemon.Running() || std::chrono::steady_clock::now() > deadline)
      throw std::runtime_error(name + " did not start:\n" + log());
    std::this_thread::sleep_for(100ms);
  }
}

std::string XScreenSaverSession::Unavailable() {
  if (!FileExists("/usr/bin/xscreensaver") || !FileExists("/usr/bin/xscreensaver-command"))
    return "Debian's xscreensaver package is not installed (scripts/setup installs it)";
  return NobodyUnavailable();
}

XScreenSaverSession::XScreenSaverSession(const Xvfb& x, const ReadableStage& stage, const std::string& command)
    : x_(x), home_(stage.path() + "/home"), log_(stage.path() + "/xscreensaver.log") {
  if (RunCommand({"mkdir", "-p", home_}) != 0 || RunCommand({"chown", "nobody", home_}) != 0)
    throw std::runtime_error("cannot make a HOME for nobody");
  {
    // The end of this block closes the file, which flushes it before the daemon starts and reads
    // it.
    std::ofstream rc(home_ + "/.xscreensaver");
    // One program, no lock, no splash, no fades: the test sees the program at once.
    rc << "mode:\t\tone\nselected:\t0\ntimeout:\t0:30:00\nlock:\t\tFalse\nsplash:\t\tFalse\n"
          "fade:\t\tFalse\nunfade:\t\tFalse\ndpmsEnabled:\tFalse\ngrabDesktopImages:\tFalse\n"
          "programs:\t"
       << command << " \\n\n";
  }
  chmod((home_ + "/.xscreensaver").c_str(), 0644);
  daemon_ = std::make_unique<Process>(AsNobody(x_, home_, {"xscreensaver", "-no-splash", "-verbose"}),
                                      std::vector<std::string>{}, "", log_);
  // It answers once it has claimed the screen.
  WaitUntilItAnswers(*daemon_, "xscreensaver", [this] { return Command("-version") == 0; }, [this] { return Log(); },
                     20s);
}

XScreenSaverSession::~XScreenSaverSession() {
  Command("-exit");
  if (!daemon_->WaitForExit(5s)) daemon_->Kill();
}

int XScreenSaverSession::Command(const std::string& option) const {
  return RunCommand(AsNobody(x_, home_, {"xscreensaver-command", option}));
}

}  // namespace e2e
