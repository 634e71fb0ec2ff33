#include "tests/wayland/kwin_session.h"

#include <signal.h>

#include <sstream>
#include <stdexcept>

namespace e2e {

namespace {

constexpr const char kSocket[] = "wayland-kwin";

std::string Number(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

std::string KwinSession::Unavailable() {
  for (const char* program : {"/usr/bin/kwin_wayland", "/usr/bin/dbus-daemon"})
    if (!FileExists(program)) return std::string(program) + " is not installed (scripts/setup installs it)";
  return CompositorAsNobodyUnavailable();
}

KwinSession::KwinSession(const KwinOptions& options) : options_(options) {
  kwin_ = programs_.Copy("/usr/bin/kwin_wayland", "kwin_wayland");
  tool_ = programs_.Copy(TAVREL_KWIN_TOOL, "tavrel-kwin-tool");
  log_ = runtime_.path() + ".log";  // beside the runtime folder, which is nobody's alone
  bus_ = std::make_unique<PrivateSessionBus>(runtime_.path());
  kwin_process_ = std::make_unique<Process>(
      AsNobodyWith({"-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR=" + runtime_.path(),
                    "HOME=" + runtime_.path(), bus_->EnvEntry(), "KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1",
                    "KWIN_WAYLAND_NO_PERMISSION_CHECKS=1"},
                   {kwin_, "--virtual", "--socket", kSocket, "--width", std::to_string(options.width), "--height",
                    std::to_string(options.height), "--output-count", std::to_string(options.outputs), "--scale",
                    Number(options.scale), "--no-lockscreen", "--no-global-shortcuts", "--no-kactivities"}),
      std::vector<std::string>{}, "", log_);
  // Up once a screenshot comes: its socket, its bus name and its scene are there.
  const std::string probe = runtime_.path() + "/probe.ppm";
  if (!WaitUntil([&] { return !kwin_process_->Running() || RunCommand(AsNobody({tool_, "shot", probe})) == 0; },
                 30s, 200ms) ||
      !kwin_process_->Running())
    throw std::runtime_error("KWin did not start:\n" + Log());
}

KwinSession::~KwinSession() {
  if (kwin_process_->Running()) kwin_process_->Signal(SIGTERM);
  if (!kwin_process_->WaitForExit(5s)) kwin_process_->Kill();
  bus_.reset();
  RunCommand({"rm", "-f", log_});
}

std::vector<std::string> KwinSession::Env() const {
  return {"XDG_RUNTIME_DIR=" + runtime_.path(), std::string("WAYLAND_DISPLAY=") + kSocket, bus_->EnvEntry(),
          "HOME=" + runtime_.path()};
}

std::vector<std::string> KwinSession::AsNobody(const std::vector<std::string>& argv) const {
  return AsNobodyWith(Env(), argv);
}

Screenshot KwinSession::Shot(const std::string& png) const {
  const std::string file = runtime_.path() + "/shot.ppm";
  std::string said;
  if (RunCommand(AsNobody({tool_, "shot", file}), {}, &said) != 0)
    throw std::runtime_error("KWin gave no screenshot: " + said);
  if (!png.empty()) RunCommand({"convert", file, png});
  return FromPpm(ReadFile(file));
}

void KwinSession::Tool(const std::vector<std::string>& args) const {
  std::vector<std::string> argv{tool_};
  argv.insert(argv.end(), args.begin(), args.end());
  std::string said;
  if (RunCommand(AsNobody(argv), {}, &said) != 0) throw std::runtime_error("KWin did not take \"" + args[0] + "\": " + said);
}

void KwinSession::Key(int evdev_code) const { Tool({"key", std::to_string(evdev_code)}); }
void KwinSession::PointerBy(int dx, int dy) const { Tool({"move", std::to_string(dx), std::to_string(dy)}); }
void KwinSession::Click(int button) const { Tool({"click", std::to_string(button)}); }
void KwinSession::SetOutputEnabled(int index, bool on) const { Tool({"output", std::to_string(index), on ? "on" : "off"}); }

bool KwinSession::Running() { return kwin_process_->Running(); }

std::string KwinSession::Log() const { return ReadFile(log_); }

}  // namespace e2e
