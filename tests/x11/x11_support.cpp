/*
 * Runs the programs the X11 tests need and names the files they leave. A Tavrel process gets the
 * server's environment and a stderr file. The host window belongs to a helper process driven over
 * two pipes: it prints its window's id first, then answers a command with one line, so caller and
 * host go in lockstep. A scan of /proc finds running processes by their executable.
 */
#include "tests/x11/x11_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <stdexcept>

namespace e2e {

std::string TavrelProgram() {
  if (const char* p = std::getenv("TAVREL_X11_PROGRAM")) return p;
  return TAVREL_PROGRAM;
}

std::string HostProgram() { return TAVREL_X11_HOST; }

std::string OutDir() {
  std::string dir = std::string(TAVREL_SOURCE_DIR) + "/out/x11";
  RunCommand({"mkdir", "-p", dir});
  return dir;
}

std::string ShotPath(const std::string& what) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "x11";
  // Parameterised tests have slashes in their names, which would read as directories:
  // Signals/RootEndsOn becomes Signals.RootEndsOn.
  for (char& c : name)
    if (c == '/') c = '.';
  return OutDir() + "/" + name + "-" + what + ".png";
}

XvfbOptions ScreenDepth(int width, int height, int depth) {
  XvfbOptions options;
  // A second -screen 0 overrides the harness's 24-bit one.
  options.extra_args = {"-screen", "0",
                        std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth)};
  return options;
}

std::string Tavrel::NewStderrPath(const Xvfb& x) {
  // Counts on across servers, so two runs in one test process never get the same name.
  static int runs = 0;
  return x.scratch() + "/tavrel-" + std::to_string(++runs) + ".stderr";
}

// NewStderrPath gives a new name at each call, so it is called once here and the result serves
// both the Process base and stderr_path_.
Tavrel::Tavrel(const Xvfb& x, const std::vector<std::string>& args, const std::vector<std::string>& extra_env)
    : Tavrel(x, args, extra_env, NewStderrPath(x)) {}

Tavrel::Tavrel(const Xvfb& x, const std::vector<std::string>& args, const std::vector<std::string>& extra_env,
               const std::string& stderr_path)
    : Process(
          [&] {
            std::vector<std::string> argv{TavrelProgram()};
            argv.insert(argv.end(), args.begin(), args.end());
            return argv;
          }(),
          [&] {
            std::vector<std::string> env = x.Env();
            env.insert(env.end(), extra_env.begin(), extra_env.end());
            return env;
          }(),
          "", stderr_path),
      stderr_path_(stderr_path) {}

HostWindow::HostWindow(const Xvfb& x, int width, int height, int left, int top) {
  int to[2], from[2];
  // Close-on-exec keeps these ends out of programs started later: a stray copy of to[1] would keep
  // the host from seeing the end of its input.
  if (pipe2(to, O_CLOEXEC) != 0 || pipe2(from, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  SpawnOptions options;
  options.stdin_fd = to[0];
  options.stdout_fd = from[1];
  pid_ = Spawn({HostProgram(), "--size", std::to_string(width) + "x" + std::to_string(height), "--at",
                std::to_string(left) + "," + std::to_string(top)},
               EnvWith(x.Env()), options);
  // The host's ends must go: with from[1] still open here, fgets below would wait forever if the
  // host died without a line.
  close(to[0]);
  close(from[1]);
  to_host_ = fdopen(to[1], "w");
  from_host_ = fdopen(from[0], "r");
  char line[64] = {};
  if (!fgets(line, sizeof line, from_host_)) throw std::runtime_error("the host window did not come up");
  id_ = line;
  while (!id_.empty() && id_.back() == '\n') id_.pop_back();
}

HostWindow::~HostWindow() {
  if (to_host_) fclose(to_host_);  // end of input ends the host
  if (pid_ > 0 && !WaitPid(pid_, 5s)) {
    // A negative id signals the whole process group, so this relies on the host leading its own.
    kill(-pid_, SIGKILL);
    WaitPid(pid_, 5s);
  }
  if (from_host_) fclose(from_host_);
}

unsigned long HostWindow::number() const { return std::stoul(id_, nullptr, 16); }

std::string HostWindow::Ask(const std::string& command) {
  fprintf(to_host_, "%s\n", command.c_str());
  // A stream to a pipe is fully buffered: unflushed, the command would stay here while fgets waits
  // for its answer.
  fflush(to_host_);
  char line[64] = {};
  if (!fgets(line, sizeof line, from_host_)) throw std::runtime_error("the host ended");
  std::string answer = line;
  while (!answer.empty() && answer.back() == '\n') answer.pop_back();
  return answer;
}

void HostWindow::Resize(int width, int height) {
  std::string answer = Ask("resize " + std::to_string(width) + " " + std::to_string(height));
  if (answer != "resized") throw std::runtime_error("the host did not resize: " + answer);
}

void HostWindow::Destroy() {
  std::string answer = Ask("destroy");
  if (answer != "destroyed") throw std::runtime_error("the host did not destroy its window: " + answer);
}

std::vector<pid_t> ProcessesOf(const std::string& path) {
  std::vector<pid_t> found;
  DIR* proc = opendir("/proc");
  if (!proc) return found;
  while (dirent* entry = readdir(proc)) {
    const std::string name = entry->d_name;
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    char target[PATH_MAX] = {};
    const std::string dir = "/proc/" + name;
    // readlink adds no terminator; the zeroed buffer with one byte held back supplies it.
    if (readlink((dir + "/exe").c_str(), target, sizeof target - 1) <= 0) continue;
    if (path != target) continue;
    // The state follows the parenthesised command name in /proc/PID/stat.
    const std::string stat = ReadFile(dir + "/stat");
    // The name may itself hold a parenthesis, so the last one counts: in "42 (a) b) Z 1" the state
    // is two characters past it. Z marks a zombie, which has ended and is left out.
    const auto close_paren = stat.rfind(')');
    if (close_paren != std::string::npos && close_paren + 2 < stat.size() && stat[close_paren + 2] == 'Z') continue;
    found.push_back(static_cast<pid_t>(std::stol(name)));
  }
  closedir(proc);
  return found;
}

}  // namespace e2e
