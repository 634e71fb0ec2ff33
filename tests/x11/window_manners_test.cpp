// `tavrel` as a well-mannered X client: its own window carries WM_CLASS
// ("tavrel", "Tavrel"), its caption in UTF-8, its process id and machine, and
// the program's 48 × 48 icon; and a display that goes away under it ends it
// with exit code 1 and a line of its own on stderr, not Xlib's, in every mode.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <ostream>
#include <sstream>

#include "tests/x11/scene_probe.h"
#include "tests/x11/window_properties.h"
#include "tests/x11/x11_support.h"

namespace e2e {
namespace {

TEST(WindowManners, OwnWindowTellsTheDesktopWhoItIs) {
  Xvfb x(1280, 1024);
  Tavrel tavrel(x, {});
  const std::string window = x.WaitForWindow("タブレル", 20s);
  ASSERT_FALSE(window.empty()) << "no window; stderr: " << tavrel.Stderr();
  const auto p = ReadProperties(x.display(), std::stoul(window));
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->wm_class, std::string("tavrel\0Tavrel\0", 14));
  EXPECT_EQ(p->net_wm_name, "タブレル");
  ASSERT_EQ(p->pid.size(), 1u);
  EXPECT_EQ(p->pid[0], tavrel.pid());
  EXPECT_EQ(p->client_machine, HostName());
  EXPECT_TRUE(p->normal_hints.has_value());
  ASSERT_EQ(p->icon.size(), 2u + 48 * 48) << "one 48 x 48 icon";
  EXPECT_EQ(p->icon[0], 48u);
  EXPECT_EQ(p->icon[1], 48u);
  EXPECT_EQ(p->icon[2] >> 24, 0u) << "the corner is clear";
  EXPECT_EQ(p->icon[2 + 25 * 48 + 20], 0xFFA0FF41u) << "the lime car, opaque";
}

struct Mode {
  const char* name;
  std::vector<std::string> args;
};

void PrintTo(const Mode& m, std::ostream* os) { *os << m.name; }

const Mode kModes[] = {{"own_window", {}}, {"root", {"-root"}}, {"fullscreen", {"-fullscreen"}}};

// The test's own Xvfb: the one child of this process that is an X server
// (with -displayfd it keeps no lock file to read its process from).
pid_t OurServer() {
  pid_t found = 0;
  DIR* proc = opendir("/proc");
  if (!proc) return 0;
  while (const dirent* entry = readdir(proc)) {
    const std::string name = entry->d_name;
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    // "pid (comm) state ppid ..."
    const std::string stat = ReadFile("/proc/" + name + "/stat");
    const auto open = stat.find('('), close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || stat.substr(open + 1, close - open - 1) != "Xvfb")
      continue;
    std::istringstream rest(stat.substr(close + 2));
    char state = 0;
    pid_t parent = 0;
    rest >> state >> parent;
    if (parent == getpid()) found = static_cast<pid_t>(std::stol(name));
  }
  closedir(proc);
  return found;
}

class LostDisplay : public ::testing::TestWithParam<Mode> {};

TEST_P(LostDisplay, EndsWithOneAndItsOwnMessage) {
  Xvfb x(1024, 768);
  Tavrel tavrel(x, GetParam().args);
  // Drawing, so the loss comes in the middle of its work.
  Screenshot shot;
  ASSERT_TRUE(x.WaitForCoveredScreen(20s, &shot) || !x.FindWindows("タブレル").empty())
      << "stderr: " << tavrel.Stderr();
  const pid_t server = OurServer();
  ASSERT_GT(server, 0) << "the test's Xvfb is not among its children";
  ASSERT_EQ(kill(server, SIGTERM), 0);
  const auto code = tavrel.WaitForExit(10s);
  ASSERT_TRUE(code.has_value()) << "still running 10 s after its display went away";
  EXPECT_EQ(*code, 1);
  EXPECT_EQ(tavrel.Stderr(), "tavrel: lost the connection to the display \"" + x.display() + "\"\n");
}

INSTANTIATE_TEST_SUITE_P(Modes, LostDisplay, ::testing::ValuesIn(kModes),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace e2e
