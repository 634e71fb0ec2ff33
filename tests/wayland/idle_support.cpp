#include "tests/wayland/idle_support.h"

#include <string>

#include "tests/wayland/wayland_support.h"

namespace e2e {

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


}  // namespace e2e
