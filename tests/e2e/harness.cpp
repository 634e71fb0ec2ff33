#include "tests/e2e/harness.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace e2e {

namespace {

constexpr const char* kWine = "/usr/lib/wine/wine64";
constexpr const char* kWineServer = "/usr/lib/wine/wineserver64";

std::vector<char*> CStrings(std::vector<std::string>& v) {
  std::vector<char*> out;
  for (auto& s : v) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

std::vector<std::string> CurrentEnv() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  return env;
}

// Replaces or adds NAME=value entries.
std::vector<std::string> WithEnv(std::vector<std::string> env, const std::vector<std::string>& extra) {
  for (const auto& kv : extra) {
    std::string name = kv.substr(0, kv.find('=') + 1);
    std::erase_if(env, [&](const std::string& e) { return e.starts_with(name); });
    env.push_back(kv);
  }
  return env;
}

pid_t Spawn(std::vector<std::string> argv, const std::vector<std::string>& env, int stdout_fd,
            const std::string& working_dir = "") {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  int devnull = open("/dev/null", O_RDWR);
  posix_spawn_file_actions_adddup2(&actions, devnull, 0);
  posix_spawn_file_actions_adddup2(&actions, stdout_fd >= 0 ? stdout_fd : devnull, 1);
  posix_spawn_file_actions_adddup2(&actions, devnull, 2);
  if (!working_dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, working_dir.c_str());
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // Its own process group, so that killing it takes its children along.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);
  std::vector<std::string> env_copy = env;
  auto args = CStrings(argv);
  auto envp = CStrings(env_copy);
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  close(devnull);
  if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
  return pid;
}

std::optional<int> WaitPid(pid_t pid, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (r < 0) return -1;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(20ms);
  }
}

bool PathExists(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0;
}

}  // namespace

int RunCommand(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env,
               std::string* output) {
  int fds[2] = {-1, -1};
  if (output && pipe(fds) != 0) throw std::runtime_error("pipe");
  pid_t pid = Spawn(argv, WithEnv(CurrentEnv(), extra_env), output ? fds[1] : -1);
  if (output) {
    close(fds[1]);
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) output->append(buf, n);
    close(fds[0]);
  }
  auto code = WaitPid(pid, 120s);
  if (!code) {
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    throw std::runtime_error("timed out: " + argv[0]);
  }
  return *code;
}

bool FileExists(const std::string& path) { return PathExists(path); }

std::string DistFolder() {
  if (const char* d = std::getenv("TAVREL_DIST")) return d;
  return std::string(TAVREL_SOURCE_DIR) + "/dist/windows-x64";
}

Screenshot::Pixel Screenshot::At(int x, int y) const {
  size_t i = (static_cast<size_t>(y) * width + x) * 3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

bool Screenshot::Near(int x, int y, Pixel want, int tolerance) const {
  Pixel p = At(x, y);
  return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
         std::abs(p.b - want.b) <= tolerance;
}

Desktop::Desktop(int width, int height) : width_(width), height_(height) {
  // A display number nobody uses: no lock file and no socket.
  int n = 90;
  for (; n < 200; ++n) {
    if (!PathExists("/tmp/.X" + std::to_string(n) + "-lock") &&
        !PathExists("/tmp/.X11-unix/X" + std::to_string(n)))
      break;
  }
  display_ = ":" + std::to_string(n);
  xvfb_ = Spawn({"Xvfb", display_, "-screen", "0", std::to_string(width) + "x" + std::to_string(height) + "x24",
                 "-nolisten", "tcp", "-nocursor"},
                CurrentEnv(), -1);
  auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!PathExists("/tmp/.X11-unix/X" + std::to_string(n))) {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("Xvfb did not start on " + display_);
    std::this_thread::sleep_for(50ms);
  }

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
  if (xvfb_ > 0) {
    kill(xvfb_, SIGTERM);
    if (!WaitPid(xvfb_, 5s)) {
      kill(xvfb_, SIGKILL);
      waitpid(xvfb_, nullptr, 0);
    }
  }
  if (prefix_.starts_with("/tmp/tavrel-e2e-prefix-")) RunCommand({"rm", "-rf", prefix_});
}

std::vector<std::string> Desktop::Env() const {
  return {"DISPLAY=" + display_, "WINEPREFIX=" + prefix_, "WINEDEBUG=-all",
          // No prompts to install Mono or Gecko.
          "WINEDLLOVERRIDES=mscoree,mshtml=", "WINEARCH=win64", "LC_ALL=C.UTF-8"};
}

std::string Desktop::Capture(const std::vector<std::string>& argv) const {
  std::string out;
  RunCommand(argv, Env(), &out);
  return out;
}

std::string Desktop::WindowsFolder() const { return prefix_ + "/drive_c/windows"; }

Screenshot Desktop::TakeScreenshot(const std::string& save_as) const {
  std::string png = save_as.empty() ? prefix_ + "/shot.png" : save_as;
  if (RunCommand({"import", "-display", display_, "-window", "root", png}, Env()) != 0)
    throw std::runtime_error("import failed");
  std::string raw;
  RunCommand({"convert", png, "-depth", "8", "rgb:-"}, Env(), &raw);
  Screenshot shot;
  shot.width = width_;
  shot.height = height_;
  shot.rgb.assign(raw.begin(), raw.end());
  if (shot.rgb.size() != static_cast<size_t>(width_) * height_ * 3)
    throw std::runtime_error("screenshot has an unexpected size");
  return shot;
}

bool Desktop::WaitForCoveredScreen(std::chrono::milliseconds limit, Screenshot* shot,
                                   const std::string& save_as) const {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    *shot = TakeScreenshot(save_as);
    const int w = width_ - 1, h = height_ - 1;
    const int points[][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}, {w / 2, h / 2}};
    bool covered = true;
    for (auto& p : points) covered = covered && !shot->Near(p[0], p[1], {0, 0, 0}, 0);
    if (covered) return true;
    std::this_thread::sleep_for(250ms);
  }
  return false;
}

std::vector<std::string> Desktop::FindWindows(const std::string& name_regex) const {
  std::istringstream lines(Capture({"xdotool", "search", "--onlyvisible", "--name", name_regex}));
  std::vector<std::string> ids;
  for (std::string id; std::getline(lines, id);)
    if (!id.empty()) ids.push_back(id);
  return ids;
}

std::string Desktop::WaitForWindow(const std::string& name_regex, std::chrono::milliseconds limit) const {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    auto ids = FindWindows(name_regex);
    if (!ids.empty()) return ids.back();
    std::this_thread::sleep_for(100ms);
  }
  return "";
}

std::optional<Desktop::Geometry> Desktop::WindowGeometry(const std::string& window) const {
  std::istringstream lines(Capture({"xdotool", "getwindowgeometry", "--shell", window}));
  Geometry g;
  bool any = false;
  for (std::string line; std::getline(lines, line);) {
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = line.substr(0, eq);
    int value = std::atoi(line.c_str() + eq + 1);
    if (key == "X") g.x = value, any = true;
    if (key == "Y") g.y = value;
    if (key == "WIDTH") g.width = value;
    if (key == "HEIGHT") g.height = value;
  }
  if (!any) return std::nullopt;
  return g;
}

void Desktop::Xdotool(std::vector<std::string> args) const {
  args.insert(args.begin(), "xdotool");
  RunCommand(args, Env());
}

void Desktop::Key(const std::string& key, const std::string& window) const {
  if (!window.empty()) Xdotool({"windowfocus", "--sync", window});
  Xdotool({"key", key});
}

void Desktop::MouseMove(int x, int y) const { Xdotool({"mousemove", std::to_string(x), std::to_string(y)}); }

void Desktop::Click(int button) const { Xdotool({"click", std::to_string(button)}); }

WineProcess::WineProcess(const Desktop& desktop, const std::string& program, const std::vector<std::string>& args,
                         const std::string& working_dir) {
  std::vector<std::string> argv{kWine, program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> env = WithEnv(CurrentEnv(), {"DISPLAY=" + desktop.display(),
                                                        "WINEPREFIX=" + desktop.prefix(), "WINEDEBUG=-all",
                                                        "WINEDLLOVERRIDES=mscoree,mshtml=", "LC_ALL=C.UTF-8"});
  pid_ = Spawn(argv, env, -1, working_dir);
}

WineProcess::~WineProcess() { Kill(); }

std::optional<int> WineProcess::WaitForExit(std::chrono::milliseconds limit) {
  if (!exit_code_) exit_code_ = WaitPid(pid_, limit);
  return exit_code_;
}

bool WineProcess::Running() { return !WaitForExit(0ms).has_value(); }

void WineProcess::Kill() {
  if (pid_ > 0 && !exit_code_) {
    kill(-pid_, SIGKILL);
    kill(pid_, SIGKILL);
    exit_code_ = WaitPid(pid_, 5s);
  }
}

}  // namespace e2e
