// A tick where only the car moves, on Wayland: the car's subsurface goes to
// its new place with a commit of the window, and no buffer goes out, as the
// window's pixels are those the screen shows already; the scene stays whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/wayland/wayland_support.h"

namespace e2e {
namespace {

// The commits of wl_surface@3 (the window's surface, the first one made)
// that moved a subsurface and attached no buffer, in WAYLAND_DEBUG's lines.
int MovesWithoutABuffer(const std::string& said) {
  int moves = 0;
  bool attached = false, moved = false;
  size_t start = 0;
  for (size_t end = said.find('\n'); end != std::string::npos; start = end + 1, end = said.find('\n', start)) {
    const std::string line = said.substr(start, end - start);
    if (line.find(" -> ") == std::string::npos) continue;  // an event, not a request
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

using CarMove = OnSway;

TEST_F(CarMove, MovesTheSubsurfaceWithoutABufferAndTheSceneStaysWhole) {
  SwaySession sway({"HEADLESS-1", 0, 0, 1024, 768});
  StagedTavrel staged;
  const std::string said_path = staged.folder() + "/stderr";
  Process tavrel(sway.AsNobody({"WAYLAND_DEBUG=client", staged.program()}), {}, "", said_path);
  ASSERT_TRUE(ShowsSceneOn(sway, "HEADLESS-1", {0, 0, 1024, 768}, "scene")) << ReadFile(said_path).substr(0, 4000);
  // The car leaves a floor within its first waves.
  EXPECT_TRUE(WaitUntil([&] { return MovesWithoutABuffer(ReadFile(said_path)) > 0; }, 60s, 500ms))
      << "each of the car's moves sent a buffer";
  EXPECT_TRUE(ShowsSceneOn(sway, "HEADLESS-1", {0, 0, 1024, 768}, "after-moves"));
  EXPECT_TRUE(tavrel.Running());
}

}  // namespace
}  // namespace e2e
