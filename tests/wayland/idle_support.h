// What the tests of `tavrel --idle` share on every compositor: the scene seen
// coming and going in a compositor's screenshots, and the waiting process seen
// from outside (tests/display/waiting_process.h).
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/display/process.h"
#include "tests/display/waiting_process.h"
#include "tests/display/xvfb.h"
#include "tests/x11/scene_probe.h"

namespace e2e {

// A compositor's screenshot, saved as the PNG it is given when not empty.
using TakeShot = std::function<Screenshot(const std::string& png)>;

// Waits up to `limit` until the screenshots show the scene laid out for
// `area`; the last is saved as WaylandShotPath(what).
::testing::AssertionResult ShowsSceneIn(const TakeShot& shot, const Area& area, const std::string& what,
                                        std::chrono::milliseconds limit = 30s);
// Waits up to 10 s until they no longer show it (the saver ended).
::testing::AssertionResult SceneGoneFrom(const TakeShot& shot, const Area& area, const std::string& what);

}  // namespace e2e
