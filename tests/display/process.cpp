/*
 * Starts programs, waits for them within a time limit and clears up after them. RunCommand and
 * Process both build an environment with EnvWith, start the child through Spawn and collect its
 * end through WaitPid. Collecting a child's end works only once, so Process keeps the result and
 * sends no signal after that, when the pid may already belong to another program. TempDir removes
 * its folder with RunCommand.
 */
#include "tests/display/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace e2e {

namespace {

// The pointers lead into the strings of v, so v must stay alive and unchanged while they are in
// use. The null at the end is how exec finds the end of the list.
std::vector<char*> CStrings(std::vector<std::string>& v) {
  std::vector<char*> out;
  for (auto& s : v) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

std::vector<std::string> EnvWith(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  for (const auto& kv : extra) {
    // The '=' stays in the name so that setting PATH= does not also remove PATHEXT=. When extra
    // names a variable twice, the later entry replaces the earlier one.
    std::string name = kv.substr(0, kv.find('=') + 1);
    std::erase_if(env, [&](const std::string& e) { return e.starts_with(name); });
    env.push_back(kv);
  }
  return env;
}

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const SpawnOptions& options) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Close-on-exec keeps this descriptor out of the child; the copies that dup2 makes at 0, 1 and 2
  // do not inherit the flag and stay open there.
  int devnull = open("/dev/null", O_RDWR | O_CLOEXEC);
  posix_spawn_file_actions_adddup2(&actions, options.stdin_fd >= 0 ? options.stdin_fd : devnull, 0);
  posix_spawn_file_actions_adddup2(&actions, options.stdout_fd >= 0 ? options.stdout_fd : devnull, 1);
  posix_spawn_file_actions_adddup2(&actions, options.stderr_fd >= 0 ? options.stderr_fd : devnull, 2);
  if (options.pass_fd >= 0) posix_spawn_file_actions_adddup2(&actions, options.pass_fd, 3);
  // The change of folder happens in the child, so this process keeps its own.
  if (!options.working_dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.working_dir.c_str());
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // Its own process group, so that killing it takes its children along.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  // Group 0 means a new group numbered like the child's pid, which is why kill(-pid) reaches the
  // child and its descendants in that group.
  posix_spawnattr_setpgroup(&attr, 0);
  // posix_spawnp wants pointers to non-const characters, so it gets copies, which live until the
  // call is over.
  std::vector<std::string> argv_copy = argv, env_copy = env;
  auto args = CStrings(argv_copy);
  auto envp = CStrings(env_copy);
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  close(devnull);
  // Thrown only after the actions, the attributes and /dev/null have been released.
  if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
  return pid;
}

std::optional<int> WaitPid(pid_t pid, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    // A child killed by SIGKILL, signal 9, gives 137.
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (r < 0) return -1;
    // Tested after waitpid, so a limit of 0 still asks once.
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(5ms);
  }
}

int RunCommand(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env,
               std::string* output, std::chrono::milliseconds limit) {
  int fds[2] = {-1, -1};
  if (output && pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  SpawnOptions options;
  options.stdout_fd = output ? fds[1] : -1;
  pid_t pid = Spawn(argv, EnvWith(extra_env), options);
  if (output) {
    // While this process held the writing end open, the read below would never see the end of the
    // output.
    close(fds[1]);
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) output->append(buf, static_cast<size_t>(n));
    // The output is read to its end before the wait; a child that writes more than the pipe holds
    // would otherwise block and never exit.
    close(fds[0]);
  }
  auto code = WaitPid(pid, limit);
  if (!code) {
    kill(-pid, SIGKILL);
    // Collects the killed child so that it does not stay behind as a zombie.
    waitpid(pid, nullptr, 0);
    throw std::runtime_error("timed out: " + argv[0]);
  }
  return *code;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

Process::Process(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env,
                 const std::string& working_dir, const std::string& stderr_path) {
  SpawnOptions options;
  options.working_dir = working_dir;
  if (!stderr_path.empty()) {
    options.stderr_fd = open(stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (options.stderr_fd < 0) throw std::runtime_error("cannot write " + stderr_path);
  }
  try {
    pid_ = Spawn(argv, EnvWith(extra_env), options);
  } catch (...) {
    // The child has its own copy by the time Spawn returns, so this one is closed whether or not
    // the start succeeded.
    if (options.stderr_fd >= 0) close(options.stderr_fd);
    throw;
  }
  if (options.stderr_fd >= 0) close(options.stderr_fd);
}

Process::~Process() { Kill(); }

std::optional<int> Process::WaitForExit(std::chrono::milliseconds limit) {
  // Asks the system only until an end has been seen; later calls return the kept code.
  if (!exit_code_) exit_code_ = WaitPid(pid_, limit);
  return exit_code_;
}

bool Process::Running() { return !WaitForExit(0ms).has_value(); }

void Process::Signal(int signal) {
  if (pid_ > 0 && !exit_code_) kill(pid_, signal);
}

void Process::Kill() {
  if (pid_ > 0 && !exit_code_) {
    kill(-pid_, SIGKILL);
    // Also sent to the pid itself, which reaches the child even if it has moved to another group.
    kill(pid_, SIGKILL);
    exit_code_ = WaitPid(pid_, 5s);
  }
}

TempDir::TempDir(const std::string& stem) {
  std::string tmpl = "/tmp/" + stem + "-XXXXXX";
  // mkdtemp writes the chosen name over the X's in tmpl itself.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp " + tmpl);
  path_ = tmpl;
}

TempDir::~TempDir() {
  if (path_.starts_with("/tmp/")) RunCommand({"rm", "-rf", path_});
}

}  // namespace e2e
