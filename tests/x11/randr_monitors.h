// Monitors on a test's Xvfb, as RandR 1.5 describes them to clients: one
// screen cut into named rectangles, one of them primary; and the saver
// windows that cover them.
#pragma once
#include <string>
#include <vector>

#include "tests/display/xvfb.h"
#include "tests/x11/scene_probe.h"

namespace e2e {

// Replaces what the server tells of its monitors with these, the one at
// `primary` (an index) flagged primary. False where the server cannot be told.
bool SetMonitors(const Xvfb& x, const std::vector<Area>& monitors, size_t primary);

// While a program runs: sets the monitor of this index (not the first, which
// holds the server's output) to a place, adding it where it was not, or
// deletes it; then tells the clients, as a server does when an output
// changes. Xvfb tells them nothing of a monitor set or deleted: the screen's
// size in millimetres is changed and set back, which it tells as changes of
// the screen (RRScreenChangeNotify).
bool SetMonitor(const Xvfb& x, size_t index, const Area& area);
bool DeleteMonitor(const Xvfb& x, size_t index);

// A mapped override-redirect window on the root: a saver's.
struct SaverWindow {
  unsigned long id = 0;
  Area area;
  bool operator==(const SaverWindow& o) const {
    return id == o.id && area.x == o.area.x && area.y == o.area.y && area.width == o.area.width &&
           area.height == o.area.height;
  }
};
std::vector<SaverWindow> SaverWindows(const Xvfb& x);
std::string Describe(const std::vector<SaverWindow>& windows);

}  // namespace e2e
