#include "tests/wayland/line_tool.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <stdexcept>

#include "tests/display/process.h"

namespace e2e {

LineTool::LineTool(const std::vector<std::string>& argv, const std::string& what) : what_(what) {
  int to[2], from[2];
  if (pipe2(to, O_CLOEXEC) != 0 || pipe2(from, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  SpawnOptions options;
  options.stdin_fd = to[0];
  options.stdout_fd = from[1];
  pid_ = Spawn(argv, EnvWith({}), options);
  close(to[0]);
  close(from[1]);
  to_ = fdopen(to[1], "w");
  from_ = fdopen(from[0], "r");
  if (Answer() != "ready") throw std::runtime_error(what_ + " did not come up");
}

LineTool::~LineTool() {
  fclose(to_);  // end of input ends it
  if (!WaitPid(pid_, 5s)) {
    kill(-pid_, SIGKILL);
    WaitPid(pid_, 5s);
  }
  fclose(from_);
}

void LineTool::Say(const std::string& line) {
  std::fprintf(to_, "%s\n", line.c_str());
  std::fflush(to_);
  if (Answer() != "done") throw std::runtime_error(what_ + " did not take: " + line);
}

std::string LineTool::Answer() {
  char line[64] = {};
  if (!std::fgets(line, sizeof line, from_)) return "";
  std::string answer = line;
  while (!answer.empty() && answer.back() == '\n') answer.pop_back();
  return answer;
}

}  // namespace e2e
