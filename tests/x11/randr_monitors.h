// Monitors on a test's Xvfb, as RandR 1.5 describes them to clients: one
// screen cut into named rectangles, one of them primary.
#pragma once
#include <vector>

#include "tests/display/xvfb.h"
#include "tests/x11/scene_probe.h"

namespace e2e {

// Replaces what the server tells of its monitors with these, the one at
// `primary` (an index) flagged primary. False where the server cannot be told.
bool SetMonitors(const Xvfb& x, const std::vector<Area>& monitors, size_t primary);

}  // namespace e2e
