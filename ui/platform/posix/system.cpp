#include "ui/platform/posix/system.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace ui::posix {

std::string ProgramFilePath() {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

int64_t LocalTimeOfDayMs() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  std::tm local{};
  localtime_r(&t.tv_sec, &local);
  return ((static_cast<int64_t>(local.tm_hour) * 60 + local.tm_min) * 60 + local.tm_sec) * 1000 +
         t.tv_nsec / 1000000;
}

int64_t MonotonicMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void TellMessageOnStderr(const std::string& caption, const std::string& text) {
  std::string program = ProgramFilePath();
  program = program.substr(program.find_last_of('/') + 1);
  std::fprintf(stderr, "%s: %s: %s\n", program.c_str(), caption.c_str(), text.c_str());
}

}  // namespace ui::posix
