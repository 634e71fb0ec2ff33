// Which display system `tavrel` takes, seen from outside: a Wayland session
// gives Wayland unless a host's window conventions or --backend ask for X11,
// and a program that finds nothing to draw on ends with 1 and says why.
// No compositor is needed: each case's display is one that is not there.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/wayland/wayland_support.h"

namespace e2e {
namespace {

struct Choice {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> env;  // on top of a cleared DISPLAY, WAYLAND_DISPLAY and WAYLAND_SOCKET
  const char* said;              // what stderr must hold
};

void PrintTo(const Choice& c, std::ostream* os) { *os << c.name; }

const Choice kChoices[] = {
    {"nothing_to_draw_on", {"-fullscreen"}, {}, "no display to draw on"},
    {"wayland_display_chooses_wayland", {"-fullscreen"}, {"WAYLAND_DISPLAY=tavrel-none"},
     "cannot connect to the Wayland display \"tavrel-none\""},
    {"wayland_before_x11", {}, {"WAYLAND_DISPLAY=tavrel-none", "DISPLAY=:9999"},
     "cannot connect to the Wayland display"},
    {"root_chooses_x11", {"-root"}, {"WAYLAND_DISPLAY=tavrel-none", "DISPLAY=:9999"},
     "cannot open the display \":9999\""},
    {"xscreensaver_window_chooses_x11", {}, {"WAYLAND_DISPLAY=tavrel-none", "DISPLAY=:9999",
                                             "XSCREENSAVER_WINDOW=0x400007"},
     "cannot open the display \":9999\""},
    {"backend_x11_overrides", {"--backend", "x11"}, {"WAYLAND_DISPLAY=tavrel-none", "DISPLAY=:9999"},
     "cannot open the display \":9999\""},
    {"backend_wayland_overrides", {"--backend", "wayland", "-fullscreen"}, {"DISPLAY=:9999"},
     "cannot connect to the Wayland display \"wayland-0\""},
};

class BackendChoice : public ::testing::TestWithParam<Choice> {};

TEST_P(BackendChoice, EndsWithOneSayingWhy) {
  const Choice& c = GetParam();
  TempDir runtime("tavrel-choice");
  std::vector<std::string> env{"DISPLAY=", "WAYLAND_DISPLAY=", "WAYLAND_SOCKET=", "XSCREENSAVER_WINDOW=",
                               "XDG_RUNTIME_DIR=" + runtime.path()};
  env.insert(env.end(), c.env.begin(), c.env.end());
  std::vector<std::string> argv{"env"};
  // An empty variable is set all the same: unset the ones the case leaves empty.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XSCREENSAVER_WINDOW"}) {
    bool given = false;
    for (const auto& kv : c.env) given |= kv.starts_with(std::string(name) + "=");
    if (!given) argv.insert(argv.end(), {"-u", name});
  }
  argv.push_back(StagedTavrel::Built());
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  const std::string stderr_path = runtime.path() + "/stderr";
  Process tavrel(argv, env, "", stderr_path);
  const auto code = tavrel.WaitForExit(10s);
  ASSERT_TRUE(code.has_value()) << "still running";
  const std::string said = ReadFile(stderr_path);
  EXPECT_EQ(*code, 1) << said;
  EXPECT_NE(said.find(std::string("tavrel: ") + c.said), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Sessions, BackendChoice, ::testing::ValuesIn(kChoices),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace e2e
