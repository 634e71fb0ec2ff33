// A tick where only the car moves, on Wayland: the car's subsurface goes to
// its new place with a commit of the window, and no buffer goes out, as the
// window's pixels are those the screen shows already; the scene stays whole.
// A car that stopped (its subsurface unmapped) and moves again gets its
// picture again, even the same picture as before.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/wayland/wayland_support.h"

namespace e2e {
namespace {

// The requests among WAYLAND_DEBUG's lines (events have no " -> ").
std::vector<std::string> Requests(const std::string& said) {
  std::vector<std::string> requests;
  size_t start = 0;
  for (size_t end = said.find('\n'); end != std::string::npos; start = end + 1, end = said.find('\n', start))
    if (const std::string line = said.substr(start, end - start); line.find(" -> ") != std::string::npos)
      requests.push_back(line);
  return requests;
}

// The commits of wl_surface@3 (the window's surface, the first one made)
// that moved a subsurface and attached no buffer, in WAYLAND_DEBUG's lines.
int MovesWithoutABuffer(const std::string& said) {
  int moves = 0;
  bool attached = false, moved = false;
  for (const std::string& line : Requests(said)) {
    if (line.find("wl_surface@3.attach(") != std::string::npos) attached = true;
    if (line.find("wl_subsurface@") != std::string::npos && line.find(".set_position(") != std::string::npos)
      moved = true;
    if (line.find("wl_surface@3.commit(") != std::string::npos) {
      if (moved && !attached) ++moves;
      attached = moved = false;
    }
  }
  return moves;
}

struct CarSubsurface {
  int restarts = 0;         // shown again after it was unmapped
  int moved_unmapped = 0;   // placed anew while it had no picture
};

// The car's subsurface, in WAYLAND_DEBUG's lines: the surface made for it,
// its unmappings (a nil attach), its pictures and its moves.
CarSubsurface CarSubsurfaceSaid(const std::string& said) {
  static const std::regex made(R"(-> wl_subcompositor@\d+\.get_subsurface\(new id wl_subsurface@(\d+), wl_surface@(\d+),)");
  CarSubsurface car;
  std::string surface, subsurface;
  bool unmapped = false;
  for (const std::string& line : Requests(said)) {
    std::smatch m;
    if (surface.empty()) {
      if (std::regex_search(line, m, made)) {
        subsurface = "wl_subsurface@" + m[1].str() + ".";
        surface = "wl_surface@" + m[2].str() + ".";
      }
      continue;
    }
    if (line.find(surface + "attach(nil") != std::string::npos) {
      unmapped = true;
    } else if (line.find(surface + "attach(") != std::string::npos) {
      if (unmapped) ++car.restarts;
      unmapped = false;
    } else if (line.find(subsurface + "set_position(") != std::string::npos && unmapped) {
      ++car.moved_unmapped;
    }
  }
  return car;
}

using CarMove = OnSway;

TEST_F(CarMove, MovesTheSubsurfaceWithoutABufferAndShowsOneCarThroughStopsAndStarts) {
  SwaySession sway({"HEADLESS-1", 0, 0, 1024, 768});
  StagedTavrel staged;
  const std::string said_path = staged.folder() + "/stderr";
  Process tavrel(sway.AsNobody({"WAYLAND_DEBUG=client", staged.program()}), {}, "", said_path);
  ASSERT_TRUE(ShowsSceneOn(sway, "HEADLESS-1", {0, 0, 1024, 768}, "scene")) << ReadFile(said_path).substr(0, 4000);
  // The car leaves a floor within its first waves.
  EXPECT_TRUE(WaitUntil([&] { return MovesWithoutABuffer(ReadFile(said_path)) > 0; }, 60s, 500ms))
      << "each of the car's moves sent a buffer";
  EXPECT_TRUE(ShowsSceneOn(sway, "HEADLESS-1", {0, 0, 1024, 768}, "after-moves"));
  // Stops and starts: each time the car leaves a floor its picture goes out
  // before its place, and one car shows in the shaft throughout.
  EXPECT_TRUE(WaitUntil([&] { return CarSubsurfaceSaid(ReadFile(said_path)).restarts >= 3; }, 90s, 500ms))
      << "the car did not stop and leave again three times";
  for (int look = 0; look < 4; ++look)
    EXPECT_TRUE(ShowsSceneOn(sway, "HEADLESS-1", {0, 0, 1024, 768}, "restarted-" + std::to_string(look)));
  EXPECT_EQ(CarSubsurfaceSaid(ReadFile(said_path)).moved_unmapped, 0)
      << "the car's subsurface was moved while it showed no picture";
  EXPECT_TRUE(tavrel.Running());
}

}  // namespace
}  // namespace e2e
