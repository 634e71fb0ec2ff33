#include "tests/wayland/sway_session.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "tests/wayland/line_tool.h"
#include "tests/x11/xscreensaver_session.h"

namespace e2e {

namespace {

std::string Mode(const Output& o) { return std::to_string(o.width * o.scale) + "x" + std::to_string(o.height * o.scale); }

}  // namespace

Screenshot FromPpm(const std::string& ppm) {
  Screenshot shot;
  int maxval = 0, consumed = 0;
  if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &shot.width, &shot.height, &maxval, &consumed) != 3 ||
      maxval != 255)
    throw std::runtime_error("not a PPM picture");
  const size_t bytes = static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height) * 3;
  const size_t start = static_cast<size_t>(consumed) + 1;  // one blank after the header
  if (ppm.size() < start + bytes) throw std::runtime_error("a short PPM picture");
  shot.rgb.assign(ppm.begin() + static_cast<std::ptrdiff_t>(start),
                  ppm.begin() + static_cast<std::ptrdiff_t>(start + bytes));
  return shot;
}

NobodysRuntime::NobodysRuntime() {
  struct passwd* nobody = getpwnam("nobody");
  if (!nobody || chown(path().c_str(), nobody->pw_uid, nobody->pw_gid) != 0 || chmod(path().c_str(), 0700) != 0)
    throw std::runtime_error("cannot give " + path() + " to nobody");
}

std::string NobodysRuntime::Find(const std::string& prefix) const {
  std::string found;
  if (DIR* d = opendir(path().c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name.starts_with(prefix) && !name.ends_with(".lock") && found.empty()) found = name;
    }
    closedir(d);
  }
  return found;
}

std::vector<std::string> AsNobodyWith(const std::vector<std::string>& env, const std::vector<std::string>& argv) {
  std::vector<std::string> wrapped{"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "env", "-u",
                                   "DISPLAY"};
  wrapped.insert(wrapped.end(), env.begin(), env.end());
  wrapped.insert(wrapped.end(), argv.begin(), argv.end());
  return wrapped;
}

std::string CompositorAsNobodyUnavailable() {
  if (!FileExists("/usr/bin/setpriv")) return "setpriv is missing";
  return NobodyUnavailable();
}

// tools/wayland-input as nobody, copied into the runtime folder: a keyboard
// and a pointer device for the seat. A line to it is answered once the
// compositor has the event.
class SwaySession::VirtualInput : public LineTool {
 public:
  explicit VirtualInput(const SwaySession& sway) : LineTool(sway.AsNobody({Staged(sway)}), "the virtual devices") {}

 private:
  static std::string Staged(const SwaySession& sway) {
    const std::string program = sway.RuntimeDir() + "/tavrel-wayland-input";
    if (RunCommand({"cp", TAVREL_WAYLAND_INPUT, program}) != 0 || RunCommand({"chmod", "755", program}) != 0)
      throw std::runtime_error("cannot stage the virtual devices");
    return program;
  }
};

std::string SwaySession::Unavailable() {
  for (const char* program : {"/usr/bin/sway", "/usr/bin/swaymsg", "/usr/bin/grim", "/usr/bin/wtype"})
    if (!FileExists(program)) return std::string(program) + " is not installed (scripts/setup installs it)";
  return CompositorAsNobodyUnavailable();
}

SwaySession::SwaySession(const Output& first) {
  const std::string dir = runtime_.path();
  log_ = dir + ".log";  // beside the runtime folder, which is nobody's alone
  struct passwd* nobody = getpwnam("nobody");
  const std::string config = dir + "/config";
  {
    std::ofstream c(config);
    // No borders, gaps or bar: a tiled window is its output's whole area. No
    // XWayland: the session is Wayland alone.
    c << "xwayland disable\ndefault_border none\ndefault_floating_border none\ngaps inner 0\ngaps outer 0\n"
      << "output " << first.name << " resolution " << Mode(first) << " position " << first.x << " " << first.y
      << " scale " << first.scale << "\n";
  }
  chown(config.c_str(), nobody->pw_uid, nobody->pw_gid);
  // Its own sockets are not known yet: it is started without them.
  sway_ = std::make_unique<Process>(
      AsNobodyWith({"-u", "WAYLAND_DISPLAY", "-u", "SWAYSOCK", "XDG_RUNTIME_DIR=" + dir, "HOME=" + dir,
                    "WLR_BACKENDS=headless", "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1"},
                   {"sway", "-c", config}),
      std::vector<std::string>{}, "", log_);
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  for (;;) {
    wayland_display_ = runtime_.Find("wayland-");
    const std::string ipc = runtime_.Find("sway-ipc.");
    swaysock_ = ipc.empty() ? "" : dir + "/" + ipc;
    if (!wayland_display_.empty() && !swaysock_.empty() && Msg({"-t", "get_version"}) == 0) break;
    if (!sway_->Running() || std::chrono::steady_clock::now() > deadline)
      throw std::runtime_error("sway did not start:\n" + Log());
    std::this_thread::sleep_for(50ms);
  }
  outputs_.push_back(first);
  input_ = std::make_unique<VirtualInput>(*this);
}

SwaySession::~SwaySession() {
  input_.reset();
  if (sway_->Running()) Msg({"exit"});
  if (!sway_->WaitForExit(5s)) sway_->Kill();
  RunCommand({"rm", "-f", log_});
}

std::vector<std::string> SwaySession::Env() const {
  return {"XDG_RUNTIME_DIR=" + runtime_.path(), "WAYLAND_DISPLAY=" + wayland_display_, "SWAYSOCK=" + swaysock_,
          "HOME=" + runtime_.path()};
}

std::vector<std::string> SwaySession::AsNobody(const std::vector<std::string>& argv) const {
  return AsNobodyWith(Env(), argv);
}

int SwaySession::Msg(const std::vector<std::string>& args, std::string* out) const {
  std::vector<std::string> argv{"swaymsg"};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunCommand(AsNobody(argv), {}, out, 20s);
}

Output SwaySession::AddOutput(const Output& wanted) {
  if (Msg({"create_output"}) != 0) throw std::runtime_error("sway made no output");
  Output o = wanted;
  o.name = "HEADLESS-" + std::to_string(outputs_.size() + 1);
  outputs_.push_back(o);
  SetOutput(o);
  return o;
}

void SwaySession::SetOutput(const Output& o) {
  if (Msg({"output", o.name, "resolution", Mode(o), "position", std::to_string(o.x), std::to_string(o.y),
           "scale", std::to_string(o.scale)}) != 0)
    throw std::runtime_error("sway did not set output " + o.name);
  for (Output& known : outputs_)
    if (known.name == o.name) known = o;
}

Screenshot SwaySession::Shot(const std::string& output, const std::string& png) const {
  const std::string file = runtime_.path() + "/shot.png";
  if (RunCommand(AsNobody({"grim", "-o", output, file})) != 0)
    throw std::runtime_error("grim could not take output " + output);
  std::string ppm;
  RunCommand({"convert", file, "-depth", "8", "ppm:-"}, {}, &ppm);
  if (!png.empty()) RunCommand({"cp", file, png});
  return FromPpm(ppm);
}

void SwaySession::Key(const std::string& keysym) const {
  if (RunCommand(AsNobody({"wtype", "-k", keysym})) != 0) throw std::runtime_error("wtype could not type " + keysym);
}

void SwaySession::PointerTo(int x, int y) const {
  // Warped by the compositor: a jump, not a motion a client sees.
  Msg({"seat", "-", "cursor", "set", std::to_string(x), std::to_string(y)});
}

void SwaySession::PointerBy(int dx, int dy) const {
  input_->Say("move " + std::to_string(dx) + " " + std::to_string(dy));
}

void SwaySession::Click(int button) const { input_->Say("click " + std::to_string(button)); }

bool SwaySession::Running() { return sway_->Running(); }

void SwaySession::Kill() { sway_->Kill(); }

std::string SwaySession::Log() const { return ReadFile(log_); }

}  // namespace e2e
