// The choice of backend when a program starts: the named one, else the first
// built whose display the session offers and that can do what is asked.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ui/platform/backend.h"

namespace ui {
namespace {

// A variable that is set but empty counts as missing; EmptyVariableOffersNothing depends on it.
bool Has(const EnvironmentLookup& env, const char* name) {
  const char* value = env(name);
  return value && *value;
}

// Stand-ins shaped like the real entries; nothing is made.
const Backend kWayland{"wayland", [](const EnvironmentLookup& env) { return Has(env, "WAYLAND_DISPLAY"); },
                       "WAYLAND_DISPLAY", false, nullptr};
// The true, where kWayland has false, marks a backend that can draw into a host's window.
const Backend kX11{"x11", [](const EnvironmentLookup& env) { return Has(env, "DISPLAY"); }, "DISPLAY", true,
                   nullptr};
// The order is the preference: with both displays offered, the first entry is expected to win.
const Backend* const kBoth[] = {&kWayland, &kX11};
const Backend* const kX11Only[] = {&kX11};
const Backend* const kWaylandOnly[] = {&kWayland};

// The span only points at one of the arrays above, which live as long as the program.
struct ChoiceCase {
  const char* name;
  std::span<const Backend* const> built;
  std::map<std::string, std::string> env;
  BackendRequest request;
  const char* chosen;  // null: none, with `error`
  const char* error = "";
};

class BackendChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(BackendChoice, Chooses) {
  const ChoiceCase& c = GetParam();
  // Stands in for the process environment, so the outcome does not depend on the session the tests
  // run in. Like getenv, it gives null for a missing name.
  const EnvironmentLookup env = [&c](const char* name) -> const char* {
    auto it = c.env.find(name);
    return it == c.env.end() ? nullptr : it->second.c_str();
  };
  std::string error;
  const Backend* b = ChooseBackend(c.built, c.request, env, &error);
  if (c.chosen) {
    // ASSERT stops the test here, before a null b is dereferenced below.
    ASSERT_NE(b, nullptr) << error;
    EXPECT_STREQ(b->name, c.chosen);
  } else {
    EXPECT_EQ(b, nullptr);
    // The whole text is compared, so rewording a message in ChooseBackend means changing the table
    // too.
    EXPECT_EQ(error, c.error);
  }
}

// NamedEvenWithoutItsVariable has an empty environment and still expects x11: a named backend is
// not asked for its display. NamedCannotHost shows that it must still be able to host.
const ChoiceCase kChoices[] = {
    {"WaylandSessionPrefersWayland", kBoth, {{"WAYLAND_DISPLAY", "wayland-1"}, {"DISPLAY", ":0"}}, {}, "wayland"},
    {"X11Session", kBoth, {{"DISPLAY", ":0"}}, {}, "x11"},
    {"EmptyVariableOffersNothing", kBoth, {{"WAYLAND_DISPLAY", ""}, {"DISPLAY", ":0"}}, {}, "x11"},
    {"HostWindowTakesX11EvenUnderWayland", kBoth, {{"WAYLAND_DISPLAY", "w"}, {"DISPLAY", ":0"}}, {"", true}, "x11"},
    {"NamedWins", kBoth, {{"WAYLAND_DISPLAY", "w"}, {"DISPLAY", ":0"}}, {"x11", false}, "x11"},
    {"NamedEvenWithoutItsVariable", kX11Only, {}, {"x11", false}, "x11"},
    {"NamedButNotBuilt", kX11Only, {}, {"wayland", false}, nullptr,
     "no backend 'wayland' in this build (built: x11)"},
    {"NamedCannotHost", kBoth, {}, {"wayland", true}, nullptr,
     "the wayland backend cannot draw into another program's window"},
    {"NoDisplay", kBoth, {}, {}, nullptr, "no display to draw on: WAYLAND_DISPLAY or DISPLAY is not set"},
    {"HostWindowWithoutX11", kWaylandOnly, {{"WAYLAND_DISPLAY", "w"}}, {"", true}, nullptr,
     "no backend in this build can draw into another program's window (built: wayland)"},
    {"NothingBuilt", {}, {{"DISPLAY", ":0"}}, {}, nullptr, "this build has no display backend"},
};

// Each name becomes part of a gtest name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, BackendChoice, testing::ValuesIn(kChoices),
                         [](const testing::TestParamInfo<ChoiceCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace ui
