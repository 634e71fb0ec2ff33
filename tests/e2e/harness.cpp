#include "tests/e2e/harness.h"

#include <cstdlib>
#include <stdexcept>

namespace e2e {

namespace {

constexpr const char* kWine = "/usr/lib/wine/wine64";
constexpr const char* kWineServer = "/usr/lib/wine/wineserver64";

std::vector<std::string> WineArgv(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> argv{kWine, program};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

}  // namespace

std::string DistFolder() {
  if (const char* d = std::getenv("TAVREL_DIST")) return d;
  return std::string(TAVREL_SOURCE_DIR) + "/dist/windows-x64";
}

Desktop::Desktop(int width, int height) : Xvfb(width, height) {
  char tmpl[] = "/tmp/tavrel-e2e-prefix-XXXXXX";
  if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp");
  prefix_ = tmpl;
  // wineboot creates the prefix; regedit loads the font settings.
  if (RunCommand({kWine, "wineboot", "-i"}, Env()) != 0) throw std::runtime_error("wineboot failed");
  RunCommand({kWine, "regedit", std::string(TAVREL_SOURCE_DIR) + "/tests/e2e/wine-prefix.reg"}, Env());
  RunCommand({kWineServer, "-w"}, Env());
}

Desktop::~Desktop() {
  RunCommand({kWineServer, "-k"}, Env());
  if (prefix_.starts_with("/tmp/tavrel-e2e-prefix-")) RunCommand({"rm", "-rf", prefix_});
}

std::vector<std::string> Desktop::Env() const {
  std::vector<std::string> env = Xvfb::Env();
  env.insert(env.end(), {"WINEPREFIX=" + prefix_, "WINEDEBUG=-all",
                         // No prompts to install Mono or Gecko.
                         "WINEDLLOVERRIDES=mscoree,mshtml=", "WINEARCH=win64"});
  return env;
}

std::string Desktop::WindowsFolder() const { return prefix_ + "/drive_c/windows"; }

WineProcess::WineProcess(const Desktop& desktop, const std::string& program, const std::vector<std::string>& args,
                         const std::string& working_dir)
    : Process(WineArgv(program, args),
              {"DISPLAY=" + desktop.display(), "WINEPREFIX=" + desktop.prefix(), "WINEDEBUG=-all",
               "WINEDLLOVERRIDES=mscoree,mshtml=", "LC_ALL=C.UTF-8"},
              working_dir) {}

}  // namespace e2e
