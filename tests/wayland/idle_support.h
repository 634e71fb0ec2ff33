// What the tests of `tavrel --idle` share on every compositor: knowing that the
// process waits (its quit signals caught, asleep in poll), and its end by
// SIGTERM within 200 ms.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/display/process.h"
#include "tests/display/xvfb.h"
#include "tests/x11/scene_probe.h"

namespace e2e {

// Waits up to 20 s until the process catches SIGTERM and sleeps in poll().
::testing::AssertionResult WaitsForIdle(Process& tavrel);

// SIGTERM ends it within 200 ms, by the signal.
::testing::AssertionResult EndsBySigtermWithin200ms(Process& tavrel);

// A compositor's screenshot, saved as the PNG it is given when not empty.
using TakeShot = std::function<Screenshot(const std::string& png)>;

// Waits up to `limit` until the screenshots show the scene laid out for
// `area`; the last is saved as WaylandShotPath(what).
::testing::AssertionResult ShowsSceneIn(const TakeShot& shot, const Area& area, const std::string& what,
                                        std::chrono::milliseconds limit = 30s);
// Waits up to 10 s until they no longer show it (the saver ended).
::testing::AssertionResult SceneGoneFrom(const TakeShot& shot, const Area& area, const std::string& what);

// The process's resident memory now (VmRSS), in kB; 0 when it is gone.
long ResidentKb(pid_t pid);

}  // namespace e2e
