#include "tests/display/waiting_process.h"

#include <signal.h>

#include <sstream>
#include <string>

namespace e2e {

namespace {

std::string StatusField(pid_t pid, const std::string& field) {
  std::istringstream status(ReadFile("/proc/" + std::to_string(pid) + "/status"));
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field + ":", 0) == 0) return line.substr(field.size() + 1);
  return "";
}

bool CatchesSigterm(pid_t pid) {
  const std::string mask = StatusField(pid, "SigCgt");
  return !mask.empty() && (std::stoull(mask, nullptr, 16) >> (SIGTERM - 1) & 1);
}

bool AsleepInPoll(pid_t pid) {
  return ReadFile("/proc/" + std::to_string(pid) + "/wchan").find("poll") != std::string::npos;
}

}  // namespace

::testing::AssertionResult WaitsForIdle(Process& program) {
  if (WaitUntil([&] { return !program.Running() || (CatchesSigterm(program.pid()) && AsleepInPoll(program.pid())); },
                20s) &&
      program.Running())
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << (program.Running() ? "it does not wait in poll with SIGTERM caught"
                                                            : "it ended");
}

::testing::AssertionResult EndsBySigtermWithin200ms(Process& program) {
  const auto sent = std::chrono::steady_clock::now();
  program.Signal(SIGTERM);
  const auto code = program.WaitForExit(5s);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
  if (!code) return ::testing::AssertionFailure() << "still running 5 s after SIGTERM";
  // It cleans up, then ends by the signal, so its parent sees why.
  if (*code != 128 + SIGTERM) return ::testing::AssertionFailure() << "ended with " << *code << ", not by SIGTERM";
  if (took.count() > 200) return ::testing::AssertionFailure() << "ended " << took.count() << " ms after SIGTERM";
  return ::testing::AssertionSuccess();
}

long ResidentKb(pid_t pid) {
  const std::string rss = StatusField(pid, "VmRSS");
  return rss.empty() ? 0 : std::stol(rss);
}

}  // namespace e2e
