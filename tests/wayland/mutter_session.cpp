#include "tests/wayland/mutter_session.h"

#include <signal.h>

#include <stdexcept>

namespace e2e {

namespace {

constexpr const char kSocket[] = "wayland-mutter";

}  // namespace

std::string MutterSession::Unavailable() {
  for (const char* program : {"/usr/bin/mutter", "/usr/bin/dbus-daemon"})
    if (!FileExists(program)) return std::string(program) + " is not installed (scripts/setup installs it)";
  return CompositorAsNobodyUnavailable();
}

MutterSession::MutterSession(const MutterOptions& options) : options_(options) {
  log_ = runtime_.path() + ".log";  // beside the runtime folder, which is nobody's alone
  bus_ = std::make_unique<PrivateSessionBus>(runtime_.path());
  const std::vector<std::string> env{"-u", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR=" + runtime_.path(),
                                     "HOME=" + runtime_.path(), bus_->EnvEntry()};
  if (options.screenshots) {
    pipewire_ = std::make_unique<Process>(AsNobodyWith(env, {"pipewire"}), std::vector<std::string>{}, "",
                                          log_ + ".pipewire");
    if (!WaitUntil([&] { return !runtime_.Find("pipewire-0").empty(); }, 10s, 50ms))
      throw std::runtime_error("pipewire did not start");
    wireplumber_ = std::make_unique<Process>(AsNobodyWith(env, {"wireplumber"}), std::vector<std::string>{}, "",
                                             log_ + ".wireplumber");
  }
  std::vector<std::string> argv{"mutter", "--headless", "--wayland", "--no-x11", "--wayland-display", kSocket};
  for (int i = 0; i < options.outputs; ++i) {
    argv.push_back("--virtual-monitor");
    argv.push_back(std::to_string(options.width) + "x" + std::to_string(options.height));
  }
  mutter_ = std::make_unique<Process>(AsNobodyWith(env, argv), std::vector<std::string>{}, "", log_);
  if (!WaitUntil([&] { return !mutter_->Running() || !runtime_.Find(kSocket).empty(); }, 30s, 50ms) ||
      !mutter_->Running())
    throw std::runtime_error("mutter did not start:\n" + Log());
  // Its remote desktop comes on the bus a moment after the socket.
  const std::string input = Stage(TAVREL_MUTTER_INPUT, "tavrel-mutter-input");
  WaitUntil(
      [&] {
        try {
          input_ = std::make_unique<LineTool>(AsNobody({input}), "mutter's remote desktop");
        } catch (const std::runtime_error&) {
        }
        return input_ != nullptr || !mutter_->Running();
      },
      20s, 200ms);
  if (!input_) throw std::runtime_error("mutter's remote desktop did not answer:\n" + Log());
}

MutterSession::~MutterSession() {
  input_.reset();
  if (mutter_->Running()) mutter_->Signal(SIGTERM);
  if (!mutter_->WaitForExit(5s)) mutter_->Kill();
  for (auto* process : {&wireplumber_, &pipewire_}) {
    if (!*process) continue;
    (*process)->Signal(SIGTERM);
    if (!(*process)->WaitForExit(5s)) (*process)->Kill();
  }
  bus_.reset();
  RunCommand({"rm", "-f", log_, log_ + ".pipewire", log_ + ".wireplumber"});
}

std::vector<std::string> MutterSession::Env() const {
  return {"XDG_RUNTIME_DIR=" + runtime_.path(), std::string("WAYLAND_DISPLAY=") + kSocket, bus_->EnvEntry(),
          "HOME=" + runtime_.path()};
}

std::vector<std::string> MutterSession::AsNobody(const std::vector<std::string>& argv) const {
  return AsNobodyWith(Env(), argv);
}

std::string MutterSession::Stage(const std::string& program, const std::string& name) const {
  return programs_.Copy(program, name);
}

void MutterSession::NeedPipeWire() const {
  if (!options_.screenshots) throw std::logic_error("a mutter session without MutterOptions::screenshots");
}

Screenshot MutterSession::Shot(const std::string& png, const std::string& connector) const {
  NeedPipeWire();
  const std::string file = runtime_.path() + "/shot.png";
  input_->Say("shot " + file + " " + connector);
  std::string ppm;
  RunCommand({"convert", file, "-depth", "8", "ppm:-"}, {}, &ppm);
  if (!png.empty()) RunCommand({"cp", file, png});
  return FromPpm(ppm);
}

void MutterSession::Plug(int width, int height) const {
  NeedPipeWire();
  input_->Say("plug " + std::to_string(width) + "x" + std::to_string(height));
}
void MutterSession::Unplug() const {
  NeedPipeWire();
  input_->Say("unplug");
}

void MutterSession::Key(int evdev_code) const { input_->Say("key " + std::to_string(evdev_code)); }
void MutterSession::PointerBy(int dx, int dy) const {
  input_->Say("move " + std::to_string(dx) + " " + std::to_string(dy));
}
void MutterSession::Click(int button) const { input_->Say("click " + std::to_string(button)); }

bool MutterSession::Running() { return mutter_->Running(); }

std::string MutterSession::Log() const { return ReadFile(log_); }

StandInSessionManager::StandInSessionManager(const MutterSession& session)
    : tool_(session.AsNobody({session.Stage(TAVREL_SESSION_MANAGER_STUB, "tavrel-session-manager-stub")}),
            "the stand-in session manager") {}

}  // namespace e2e
