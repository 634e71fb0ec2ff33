// `tavrel -root` on the bare root window: within 200 ms of the signals hosts
// stop their screensavers with it cleans up and ends by that signal (a host
// counts a saver that exits normally there as having failed); and the command
// lines it refuses, with their exit codes and messages.
#include <gtest/gtest.h>

#include <ostream>
#include <signal.h>

#include "tests/x11/scene_probe.h"
#include "tests/x11/x11_support.h"

namespace e2e {
namespace {

struct Stop {
  const char* name;
  int signal;
};

void PrintTo(const Stop& c, std::ostream* os) { *os << c.name; }

const Stop kStops[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};

class RootEndsOn : public ::testing::TestWithParam<Stop> {};

TEST_P(RootEndsOn, SignalByThatSignalWithin200ms) {
  Xvfb x(1024, 768);
  Tavrel tavrel(x, {"-root"});
  // Signalled before it draws, it might not have its handlers yet.
  ASSERT_TRUE(ShowsScene(x, {0, 0, 1024, 768}, "scene")) << "stderr: " << tavrel.Stderr();
  const auto sent = std::chrono::steady_clock::now();
  tavrel.Signal(GetParam().signal);
  const auto code = tavrel.WaitForExit(5s);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
  ASSERT_TRUE(code.has_value()) << "still running 5 s after " << GetParam().name;
  EXPECT_EQ(*code, 128 + GetParam().signal) << "not ended by the signal; stderr: " << tavrel.Stderr();
  EXPECT_EQ(tavrel.Stderr(), "");
  EXPECT_LE(took.count(), 200) << "ended " << took.count() << " ms after " << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Signals, RootEndsOn, ::testing::ValuesIn(kStops),
                         [](const auto& p) { return std::string(p.param.name); });

struct Refusal {
  const char* name;
  std::vector<std::string> args;
  int exit_code;
  const char* in_stderr;  // a piece of what it says
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

// 0x5ffff0 lies in no client's id range on a fresh server: it names no window.
const Refusal kRefusals[] = {
    {"window_id_naming_no_window", {"-window-id", "0x5ffff0"}, 1, "tavrel: "},
    {"unknown_option", {"--no-such-option"}, 2, "-window-id"},
    {"window_id_without_its_value", {"-window-id"}, 2, "-window-id"},
};

class Refuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refuses, CommandLine) {
  Xvfb x(640, 480);
  Tavrel tavrel(x, GetParam().args);
  const auto code = tavrel.WaitForExit(10s);
  ASSERT_TRUE(code.has_value()) << "still running";
  EXPECT_EQ(*code, GetParam().exit_code);
  const std::string said = tavrel.Stderr();
  EXPECT_EQ(said.rfind("tavrel: ", 0), 0u) << "stderr: " << said;
  EXPECT_NE(said.find(GetParam().in_stderr), std::string::npos) << "stderr: " << said;
}

INSTANTIATE_TEST_SUITE_P(Refusals, Refuses, ::testing::ValuesIn(kRefusals),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace e2e
