// Checks a screenshot against the scene's geometry: the shaft-and-floors
// drawing, the floor lines and the car where screensaver/scene/geometry puts
// them for a window of the given size, or the still preview picture stretched
// over a window too low for the scene.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/display/xvfb.h"

namespace e2e {

// A window's place on the screen, and the DPI its scene is scaled for. At a
// `scale` other than 1 the window's size and the scene are logical and the
// screenshot shows each logical pixel as scale x scale device pixels, from
// (x, y) on (in device pixels).
struct Area {
  int x = 0, y = 0, width = 0, height = 0;
  int dpi = 96;
  double scale = 1;
};

// What a screenshot shows differently from what is expected; empty when it matches.
using Mismatches = std::vector<std::string>;

Mismatches SceneMismatches(const Screenshot& shot, const Area& area);
Mismatches PreviewMismatches(const Screenshot& shot, const Area& area);

// Where the scene laid out for a window of this size (at 96 DPI) shows in the
// screenshot: the area it matches, or nothing. For a window the compositor
// placed, with decorations of a size the test does not know.
std::optional<Area> FindScene(const Screenshot& shot, int width, int height);

// Takes screenshots until `check` finds nothing amiss or `limit` runs out; the
// last one is saved as `png`. Returns the last mismatches.
Mismatches WaitUntilShown(const Xvfb& x, const std::function<Mismatches(const Screenshot&)>& check,
                          std::chrono::milliseconds limit, const std::string& png);

std::string Describe(const Mismatches& mismatches);

// Waits up to `limit` until the screen shows the scene laid out for `area`
// (and, for a window away from the screen's corner, nothing drawn beside it on
// the bare root), or the preview picture stretched over it. The last
// screenshot is saved as ShotPath(what); a failure lists what differs.
::testing::AssertionResult ShowsScene(const Xvfb& x, const Area& area, const std::string& what,
                                      std::chrono::milliseconds limit = 20s);
::testing::AssertionResult ShowsPreview(const Xvfb& x, const Area& area, const std::string& what);

}  // namespace e2e
