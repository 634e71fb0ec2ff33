#include "tests/wayland/idle_support.h"

#include <signal.h>

#include <sstream>
#include <string>

#include "tests/wayland/wayland_support.h"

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

::testing::AssertionResult WaitsForIdle(Process& tavrel) {
  if (WaitUntil([&] { return !tavrel.Running() || (CatchesSigterm(tavrel.pid()) && AsleepInPoll(tavrel.pid())); },
                20s) &&
      tavrel.Running())
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << (tavrel.Running() ? "it does not wait in poll with SIGTERM caught"
                                                            : "it ended");
}

::testing::AssertionResult EndsBySigtermWithin200ms(Process& tavrel) {
  const auto sent = std::chrono::steady_clock::now();
  tavrel.Signal(SIGTERM);
  const auto code = tavrel.WaitForExit(5s);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
  if (!code) return ::testing::AssertionFailure() << "still running 5 s after SIGTERM";
  // It cleans up, then ends by the signal, so its parent sees why.
  if (*code != 128 + SIGTERM) return ::testing::AssertionFailure() << "ended with " << *code << ", not by SIGTERM";
  if (took.count() > 200) return ::testing::AssertionFailure() << "ended " << took.count() << " ms after SIGTERM";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ShowsSceneIn(const TakeShot& shot, const Area& area, const std::string& what,
                                        std::chrono::milliseconds limit) {
  const std::string png = WaylandShotPath(what);
  Mismatches last;
  if (WaitUntil([&] { return (last = SceneMismatches(shot(png), area)).empty(); }, limit))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no scene:" << Describe(last) << "\n";
}

::testing::AssertionResult SceneGoneFrom(const TakeShot& shot, const Area& area, const std::string& what) {
  const std::string png = WaylandShotPath(what);
  if (WaitUntil([&] { return !SceneMismatches(shot(png), area).empty(); }, 10s))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the scene is still shown 10 s after input";
}

long ResidentKb(pid_t pid) {
  const std::string rss = StatusField(pid, "VmRSS");
  return rss.empty() ? 0 : std::stol(rss);
}

}  // namespace e2e
