// `tavrel` in a window handed over by a host (tools/x11-host): by -window-id
// or by -root with XSCREENSAVER_WINDOW, in hex or decimal; the scene laid out
// for the host window's size and again after a resize; input left to the host; the end with the
// window; the preview picture in a window too low for the scene, and the
// switch between the two when the window crosses that height; a missing
// picture reported on stderr while the scene goes on.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/x11/scene_probe.h"
#include "tests/x11/x11_support.h"

namespace e2e {
namespace {

// The host window stands away from the screen's corner, so a scene drawn at
// the wrong place or into the root window shows.
constexpr Area kHost{100, 60, 800, 600};

struct HandOver {
  const char* name;
  // Arguments and environment, given the host window's id in hex and in decimal.
  std::vector<std::string> (*args)(const std::string& hex, const std::string& decimal);
  std::vector<std::string> (*env)(const std::string& hex, const std::string& decimal);
};

void PrintTo(const HandOver& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> NoEnv(const std::string&, const std::string&) { return {}; }
std::vector<std::string> Root(const std::string&, const std::string&) { return {"-root"}; }

const HandOver kHandOvers[] = {
    {"window_id_hex", [](const std::string& hex, const std::string&) { return std::vector<std::string>{"-window-id", hex}; }, NoEnv},
    {"window_id_decimal", [](const std::string&, const std::string& dec) { return std::vector<std::string>{"-window-id", dec}; }, NoEnv},
    {"two_dashes", [](const std::string& hex, const std::string&) { return std::vector<std::string>{"--window-id", hex}; }, NoEnv},
    {"root_with_XSCREENSAVER_WINDOW_hex", Root,
     [](const std::string& hex, const std::string&) { return std::vector<std::string>{"XSCREENSAVER_WINDOW=" + hex}; }},
    {"root_with_XSCREENSAVER_WINDOW_decimal", Root,
     [](const std::string&, const std::string& dec) { return std::vector<std::string>{"XSCREENSAVER_WINDOW=" + dec}; }},
};

class HandedOverWindow : public ::testing::TestWithParam<HandOver> {};

TEST_P(HandedOverWindow, SceneFillsTheHostWindow) {
  Xvfb x(1024, 768);
  HostWindow host(x, kHost.width, kHost.height, kHost.x, kHost.y);
  const std::string decimal = std::to_string(host.number());
  Tavrel tavrel(x, GetParam().args(host.id(), decimal), GetParam().env(host.id(), decimal));
  EXPECT_TRUE(ShowsScene(x, kHost, "scene")) << "stderr: " << tavrel.Stderr();
  EXPECT_TRUE(tavrel.Running());
}

INSTANTIATE_TEST_SUITE_P(HandOvers, HandedOverWindow, ::testing::ValuesIn(kHandOvers),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(WindowId, InputOverTheHostWindowIsTheHostsAndEndsNothing) {
  Xvfb x(1024, 768);
  HostWindow host(x, kHost.width, kHost.height, kHost.x, kHost.y);
  Tavrel tavrel(x, {"-window-id", host.id()});
  ASSERT_TRUE(ShowsScene(x, kHost, "scene")) << "stderr: " << tavrel.Stderr();
  x.MouseMove(300, 300);
  x.MouseMove(340, 320);
  x.Click(1);
  x.Key("a", host.id());
  EXPECT_FALSE(tavrel.WaitForExit(1s).has_value()) << "input ended it";
}

TEST(WindowId, HostResizeLaysTheSceneOutAgain) {
  Xvfb x(1280, 1024);
  const Area before{0, 0, 640, 500}, after{0, 0, 1200, 960};
  HostWindow host(x, before.width, before.height);
  Tavrel tavrel(x, {"-window-id", host.id()});
  ASSERT_TRUE(ShowsScene(x, before, "before")) << "stderr: " << tavrel.Stderr();
  host.Resize(after.width, after.height);
  EXPECT_TRUE(ShowsScene(x, after, "after")) << "stderr: " << tavrel.Stderr();
  EXPECT_TRUE(tavrel.Running());
}

TEST(WindowId, DestroyingTheHostWindowEndsItWithZero) {
  Xvfb x(1024, 768);
  HostWindow host(x, 640, 500);
  Tavrel tavrel(x, {"-window-id", host.id()});
  ASSERT_TRUE(ShowsScene(x, {0, 0, 640, 500}, "scene"));
  host.Destroy();
  const auto code = tavrel.WaitForExit(5s);
  ASSERT_TRUE(code.has_value()) << "still running 5 s after its window went";
  EXPECT_EQ(*code, 0) << "stderr: " << tavrel.Stderr();
}

TEST(WindowId, HostTooLowForTheSceneShowsThePreviewPicture) {
  Xvfb x(1024, 768);
  const Area small{40, 30, 300, 200};
  HostWindow host(x, small.width, small.height, small.x, small.y);
  Tavrel tavrel(x, {"-window-id", host.id()});
  EXPECT_TRUE(ShowsPreview(x, small, "preview")) << "stderr: " << tavrel.Stderr();
  EXPECT_TRUE(tavrel.Running());
}

// The line is where the drawing starts to fit: 490 pixels high at 96 DPI.
TEST(WindowId, HostCrossingTheLineWhereTheSceneFitsSwitchesBetweenPreviewAndScene) {
  Xvfb x(1024, 768);
  const Area small{0, 0, 800, 489}, large{0, 0, 800, 490};
  HostWindow host(x, small.width, small.height);
  Tavrel tavrel(x, {"-window-id", host.id()});
  ASSERT_TRUE(ShowsPreview(x, small, "small")) << "stderr: " << tavrel.Stderr();
  host.Resize(large.width, large.height);
  ASSERT_TRUE(ShowsScene(x, large, "grown")) << "stderr: " << tavrel.Stderr();
  host.Resize(small.width, small.height);
  EXPECT_TRUE(ShowsPreview(x, small, "shrunk")) << "stderr: " << tavrel.Stderr();
  EXPECT_TRUE(tavrel.Running());
}

TEST(WindowId, MissingPictureIsReportedOnStderrAndTheSceneGoesOn) {
  Xvfb x(1024, 768);
  HostWindow host(x, kHost.width, kHost.height, kHost.x, kHost.y);
  TempDir empty_data("tavrel-no-pictures");
  Tavrel tavrel(x, {"-window-id", host.id(), "--data", empty_data.path()});
  EXPECT_TRUE(ShowsScene(x, kHost, "scene"));
  EXPECT_TRUE(tavrel.Running());
  EXPECT_EQ(tavrel.Stderr().rfind("tavrel: ", 0), 0u) << "stderr: " << tavrel.Stderr();
}

}  // namespace
}  // namespace e2e
