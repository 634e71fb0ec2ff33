// What the end-to-end tests run and wait on: child processes, each in its own
// process group (so killing it takes its children along) and ended by the
// object that started it; commands run to their end; temporary folders; and
// bounded waits on something the test can observe (a process's end, a file, a
// window, the screen) through WaitUntil. A test waits for what it needs, not
// for a fixed time: a machine shared by several builds, or the emulated x86
// programs, can take many times longer than usual. A plain pause is left only
// where time itself is what a test checks ("nothing happens for a second"),
// said beside it.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;

struct SpawnOptions {
  int stdin_fd = -1;          // -1: /dev/null
  int stdout_fd = -1;         // -1: /dev/null
  int stderr_fd = -1;         // -1: /dev/null
  int pass_fd = -1;           // handed to the child as its file descriptor 3
  std::string working_dir;    // empty: the current one
};

// This process's environment with NAME=value entries replaced or added.
std::vector<std::string> EnvWith(const std::vector<std::string>& extra);

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const SpawnOptions& options = {});

// The exit code (128 + signal when killed), -1 when pid is no child of ours,
// nothing when it still runs after `limit`.
std::optional<int> WaitPid(pid_t pid, std::chrono::milliseconds limit);

// Asks `condition` until it holds, at most for `limit`, with `interval` between
// asks; true when it held. It is asked at least once, and once more when the
// time is up, so that a slow ask near the end still counts.
template <class Condition>
bool WaitUntil(Condition&& condition, std::chrono::milliseconds limit, std::chrono::milliseconds interval = 100ms) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(interval);
  }
  return true;
}

// Runs a Unix command and waits for it (at most `limit`); returns its exit status.
int RunCommand(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env = {},
               std::string* output = nullptr, std::chrono::milliseconds limit = 120s);

bool FileExists(const std::string& path);
std::string ReadFile(const std::string& path);

// A program started by a test; killed with its process group when the test lets it go.
class Process {
 public:
  // extra_env is added to this process's environment. When stderr_path is given,
  // the child's standard error goes to that file.
  Process(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env = {},
          const std::string& working_dir = "", const std::string& stderr_path = "");
  virtual ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // The exit code, or nothing when the program is still running after `limit`.
  std::optional<int> WaitForExit(std::chrono::milliseconds limit);
  bool Running();
  void Signal(int signal);  // to the process itself, not its group
  void Kill();              // SIGKILL to the whole group
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::optional<int> exit_code_;
};

// A temporary folder removed with everything in it when the object goes.
class TempDir {
 public:
  explicit TempDir(const std::string& stem);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace e2e
