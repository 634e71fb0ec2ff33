/*
 * Runs MATE's screensaver daemon in a private mount namespace, where a stage covers the folder its
 * themes' programs come from, and drives it with the command-line tool. The constructor fills the
 * stage, writes the settings, launches the daemon and returns once a query succeeds. The session
 * script leaves the bus address in a file, and every command reads it from there to reach the same
 * daemon.
 */
#include "tests/x11/mate_session.h"

#include <unistd.h>

#include <climits>
#include <fstream>
#include <stdexcept>

#include "tests/x11/x11_support.h"

namespace e2e {

namespace {

// Where MATE looks for a theme's program; bound to the stage in the daemon's namespace.
constexpr const char* kProgramFolder = "/usr/libexec/xscreensaver";

// The link reads like mnt:[4026531840], so equal strings mean the same namespace. One that cannot
// be read, as when the process has ended, gives an empty string.
std::string MountNamespace(pid_t pid) {
  char target[PATH_MAX] = {};
  const std::string link = "/proc/" + std::to_string(pid) + "/ns/mnt";
  return readlink(link.c_str(), target, sizeof target - 1) > 0 ? target : "";
}

}  // namespace

std::string MateSession::Unavailable() {
  for (const char* program : {"/usr/bin/mate-screensaver", "/usr/bin/mate-screensaver-command"})
    if (!FileExists(program)) return "MATE's screensaver is not installed (scripts/setup installs mate-screensaver)";
  if (!FileExists("/usr/bin/dbus-run-session")) return "dbus-run-session is missing (scripts/setup installs dbus)";
  if (!FileExists(kProgramFolder))
    return std::string(kProgramFolder) + " is missing (scripts/setup installs xscreensaver, which makes it)";
  if (std::string why = NobodyUnavailable(); !why.empty()) return why;
  if (RunCommand({"unshare", "--mount", "--propagation", "private", "--", "true"}) != 0)
    return "this machine allows no mount namespace (unshare --mount), which stands in for installing tavrel";
  return "";
}

MateSession::MateSession(const Xvfb& x, const std::string& program, const std::string& entry)
    : x_(x), home_(stage_.path() + "/home"), bus_(stage_.path() + "/bus") {
  stage_.Copy(program, "programs/tavrel");
  stage_.Copy(std::string(TAVREL_SOURCE_DIR) + "/data/TavrelData", "programs/TavrelData");
  stage_.Copy(entry, "share/applications/screensavers/tavrel.desktop");
  const std::string settings = home_ + "/.config/glib-2.0/settings";
  if (RunCommand({"mkdir", "-p", settings}) != 0) throw std::runtime_error("cannot make a HOME for nobody");
  {
    std::ofstream keyfile(settings + "/keyfile");
    keyfile << "[org/mate/screensaver]\nmode='single'\nthemes=['screensavers-tavrel']\nlock-enabled=false\n"
               "idle-activation-enabled=false\n";
  }
  // This follows the keyfile so that the chown covers it too. The stage itself is opened because
  // the session script, run as nobody, creates the bus file and the log in it.
  if (RunCommand({"chown", "-R", "nobody", home_}) != 0 || RunCommand({"chmod", "0777", stage_.path()}) != 0)
    throw std::runtime_error("cannot hand the HOME to nobody");
  {
    // The daemon's session: the bus's address is left where the commands find it.
    std::ofstream script(stage_.path() + "/session.sh");
    // Written under another name and renamed, so a reader finds either no file or the whole
    // address.
    script << "echo \"$DBUS_SESSION_BUS_ADDRESS\" > " << bus_ << ".new && mv " << bus_ << ".new " << bus_ << "\n"
           << "exec mate-screensaver --no-daemon --debug > " << stage_.path() << "/mate-screensaver.log 2>&1\n";
  }
  // The stage over the program folder, then the daemon as nobody in a bus of its own.
  const std::string inside =
      "mount --bind " + stage_.path() + "/programs " + kProgramFolder + " && exec \"$@\"";
  // The last sh fills $0, so "$@" begins with the words from AsNobody. Neither unshare without
  // --fork nor exec changes the process id, so the launched process is itself in the new
  // namespace, which Programs() reads from its pid.
  std::vector<std::string> argv{"unshare", "--mount", "--propagation", "private", "--", "sh", "-c", inside, "sh"};
  for (const std::string& arg :
       AsNobody(x_, home_, {"dbus-run-session", "--", "sh", stage_.path() + "/session.sh"},
                {"GSETTINGS_BACKEND=keyfile", "XDG_CURRENT_DESKTOP=MATE",
                 "XDG_DATA_DIRS=" + stage_.path() + "/share:/usr/share"}))
    argv.push_back(arg);
  daemon_ = std::make_unique<Process>(argv);
  // The file is checked first, since before it exists a command would have no address to use.
  WaitUntilItAnswers(
      *daemon_, "mate-screensaver", [this] { return FileExists(bus_) && Command("--query") == 0; },
      [this] { return Log(); }, 30s);
}

MateSession::~MateSession() {
  Command("--exit");
  if (!daemon_->WaitForExit(5s)) daemon_->Kill();
}

int MateSession::Command(const std::string& option, std::string* output) const {
  // echo ended the address with a newline, which would otherwise become part of the variable.
  std::string address = ReadFile(bus_);
  while (!address.empty() && address.back() == '\n') address.pop_back();
  return RunCommand(AsNobody(x_, home_, {"mate-screensaver-command", option}, {"DBUS_SESSION_BUS_ADDRESS=" + address}),
                    {}, output, 10s);
}

std::vector<pid_t> MateSession::Programs() const {
  // Seen from here the program has the installed name; only those in the
  // daemon's namespace are its.
  const std::string ours = MountNamespace(daemon_->pid());
  std::vector<pid_t> found;
  for (const pid_t pid : ProcessesOf(std::string(kProgramFolder) + "/tavrel"))
    if (MountNamespace(pid) == ours) found.push_back(pid);
  return found;
}

}  // namespace e2e
