#include "tests/e2e/harness.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace e2e {

namespace {

std::string g_architecture = "x64";

std::string SourcePath(const std::string& relative) { return std::string(TAVREL_SOURCE_DIR) + "/" + relative; }

// A Wine tool by its name under /usr/lib/wine. For x86 it runs inside the 32-bit
// environment, where only the 32-bit processes are emulated.
std::vector<std::string> WineTool(const std::string& name) {
  std::vector<std::string> argv;
  if (g_architecture == "x86") argv.push_back(SourcePath("scripts/wine32"));
  argv.push_back("/usr/lib/wine/" + name);
  return argv;
}

// Wine's own programs (wineboot, regedit, reg) run 64-bit for both architectures.
std::vector<std::string> Wine(const std::vector<std::string>& args) {
  std::vector<std::string> argv = WineTool("wine64");
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

std::vector<std::string> WineServer(const std::string& option) {
  std::vector<std::string> argv = WineTool("wineserver64");
  argv.push_back(option);
  return argv;
}

// The loader of the program's own architecture: wine64 would start a 32-bit
// program as a child of start.exe, and the process id would not be the program's.
std::vector<std::string> WineArgv(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> argv = WineTool(g_architecture == "x86" ? "wine" : "wine64");
  argv.push_back(program);
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

// What every Wine process gets, as the scripts do: scripts/lib/wine.env, whose
// comments say why. Read once; a line that is not NAME=value is an error.
const std::vector<std::string>& WineSettings() {
  static const std::vector<std::string> settings = [] {
    const std::string path = SourcePath("scripts/lib/wine.env");
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the Wine settings " + path);
    std::vector<std::string> lines;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      if (line.empty() || line[0] == '#') continue;
      if (line.find('=') == std::string::npos || line[0] == '=')
        throw std::runtime_error(path + ":" + std::to_string(number) + ": not NAME=value: " + line);
      lines.push_back(line);
    }
    return lines;
  }();
  return settings;
}

std::vector<std::string> ProgramEnv(const Desktop& desktop) {
  std::vector<std::string> env = {"DISPLAY=" + desktop.display(), "WINEPREFIX=" + desktop.prefix(), "LC_ALL=C.UTF-8"};
  env.insert(env.end(), WineSettings().begin(), WineSettings().end());
  return env;
}

// Under /tmp, which the 32-bit environment shares with the machine.
std::string TemporaryPrefixFolder() {
  char tmpl[] = "/tmp/tavrel-e2e-prefix-XXXXXX";
  if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp");
  return tmpl;
}

}  // namespace

void SelectArchitecture(const std::string& name) {
  if (name != "x64" && name != "x86") throw std::invalid_argument("unknown architecture " + name);
  g_architecture = name;
}

const std::string& ArchitectureName() { return g_architecture; }

std::string ArchitectureUnavailable() {
  if (g_architecture == "x64") return "";
  const std::string base = SourcePath(".deps/wine32");
  std::ifstream reason(base + "/unavailable");
  std::string why;
  if (std::getline(reason, why)) return why;
  if (getuid() != 0) return "the 32-bit Wine environment needs root (it is a chroot)";
  if (!FileExists(base + "/stamps/wine")) return "no 32-bit Wine environment: run scripts/setup-wine32";
  std::ifstream entry("/proc/sys/fs/binfmt_misc/tavrel-i386");
  std::string state;
  if (!std::getline(entry, state) || state != "enabled")
    return "no emulator for i386 programs (binfmt_misc entry tavrel-i386): run scripts/setup-wine32";
  return "";
}

std::string DistFolder() { return SourcePath("dist/windows-" + g_architecture); }

std::string BuildFolder() { return SourcePath("build/windows-" + g_architecture); }

Desktop::Desktop(int width, int height, const std::string& prefix, bool create) : Xvfb(width, height) {
  if (prefix.empty()) {
    prefix_ = TemporaryPrefixFolder();
    temporary_prefix_ = create = true;
  } else {
    prefix_ = prefix;
    if (create) {
      RunCommand({"rm", "-rf", prefix_});
      RunCommand({"mkdir", "-p", prefix_});
    } else if (!FileExists(prefix_ + "/system.reg")) {
      throw std::runtime_error("no Wine prefix at " + prefix_ + ": the test e2e." + g_architecture +
                               ".prefix makes it");
    }
  }
  if (!create) return;
  // wineboot creates the prefix (a minute or more when its 32-bit half is
  // emulated on a busy machine); regedit loads the font settings.
  if (RunCommand(Wine({"wineboot", "-i"}), Env(), nullptr, 600s) != 0) throw std::runtime_error("wineboot failed");
  RunWine({"regedit", SourcePath("tests/e2e/wine-prefix.reg")});
  RunCommand(WineServer("-w"), Env(), nullptr, 300s);
}

Desktop::Desktop(int width, int height, const Desktop& model) : Xvfb(width, height) {
  prefix_ = TemporaryPrefixFolder();
  temporary_prefix_ = true;
  // Copied whole in a second or so, where a new prefix takes a minute or more.
  if (RunCommand({"cp", "-a", model.prefix() + "/.", prefix_}) != 0) {
    RunCommand({"rm", "-rf", prefix_});
    throw std::runtime_error("cannot copy the Wine prefix " + model.prefix());
  }
}

Desktop::~Desktop() {
  // The prefix's processes end with the desktop, so that the next test, on a
  // display of its own, is not served by a wineserver bound to this one.
  RunCommand(WineServer("-k"), Env());
  if (temporary_prefix_) RunCommand({"rm", "-rf", prefix_});
}

std::vector<std::string> Desktop::Env() const {
  std::vector<std::string> env = Xvfb::Env();
  env.insert(env.end(), {"WINEPREFIX=" + prefix_, "WINEARCH=win64"});
  env.insert(env.end(), WineSettings().begin(), WineSettings().end());
  return env;
}

std::string Desktop::WindowsFolder() const { return prefix_ + "/drive_c/windows"; }

int Desktop::RunWine(const std::vector<std::string>& args) const { return RunCommand(Wine(args), Env(), nullptr, 300s); }

std::string Desktop::CaptureWineProgram(const std::string& program, const std::vector<std::string>& args) const {
  std::string out;
  RunCommand(WineArgv(program, args), Env(), &out, 300s);
  return out;
}

WineProcess::WineProcess(const Desktop& desktop, const std::string& program, const std::vector<std::string>& args,
                         const std::string& working_dir)
    : Process(WineArgv(program, args), ProgramEnv(desktop), working_dir) {}

}  // namespace e2e
