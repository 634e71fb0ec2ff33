// tavrel-first-frame-wayland: the time from starting a Wayland program to its
// first whole frame, read from its own protocol log (WAYLAND_DEBUG=client on
// its standard error): the first wl_surface.commit after an attach of a
// buffer, which for a fresh surface carries every pixel. It counts until the
// program sent the frame, not until the compositor showed it. Then it stops
// the program with SIGTERM.
//   tavrel-first-frame-wayland PROGRAM [ARGS...]   (e.g. tavrel -fullscreen)
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tavrel-first-frame-wayland PROGRAM [ARGS...]\n");
    return 2;
  }
  setenv("WAYLAND_DEBUG", "client", 1);
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return 1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[1], &actions, nullptr, argv + 1, environ) != 0) {
    std::fprintf(stderr, "tavrel-first-frame-wayland: cannot start %s\n", argv[1]);
    return 1;
  }
  close(fds[1]);
  FILE* log = fdopen(fds[0], "r");
  char line[4096];
  bool attached = false;
  long ms = -1;
  while (std::fgets(line, sizeof line, log)) {
    const std::string text = line;
    if (text.find("-> wl_surface@") == std::string::npos) continue;
    if (text.find(".attach(wl_buffer@") != std::string::npos) attached = true;
    if (attached && text.find(".commit()") != std::string::npos) {
      ms = static_cast<long>(
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
      break;
    }
  }
  kill(pid, SIGTERM);
  // Drains the rest of the log so that the program never blocks on it.
  while (std::fgets(line, sizeof line, log)) {
  }
  waitpid(pid, nullptr, 0);
  if (ms < 0) {
    std::fprintf(stderr, "tavrel-first-frame-wayland: the program ended without a frame\n");
    return 1;
  }
  std::printf("%ld\n", ms);
  return 0;
}
