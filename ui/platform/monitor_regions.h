// Which of a desktop's monitors show a region of glass of their own, so that
// a full-screen program covers each region once: a monitor that mirrors
// another (the same rectangle) or shows a part of a larger one (a laptop's
// panel inside the projector's picture, a monitor a user defined inside the
// server's own) gets nothing of its own, as the larger or earlier one covers
// it already. Pure rectangles, no server: every backend that hears of
// monitors rates them here.
#pragma once
#include <span>
#include <vector>

#include "ui/platform/geometry.h"

namespace ui {

enum class MonitorRating {
  kSane,       // a region of its own, sharing no pixel with another
  kOverlap,    // a region of its own that shares a strip with another
  kEnclosed,   // inside a larger monitor (or one as large listed earlier): none of its own
  kDuplicate,  // the same rectangle as a monitor listed earlier: none of its own
  kOffscreen,  // no pixel on the screen (or no size): nothing to cover
};

// Rates each monitor; the parts of a monitor off the screen do not count.
std::vector<MonitorRating> RateMonitors(std::span<const Rect> monitors, const Rect& screen);

// Whether a monitor of this rating gets a region of its own.
inline bool HasRegionOfItsOwn(MonitorRating r) { return r == MonitorRating::kSane || r == MonitorRating::kOverlap; }

// The index of the monitor whose region shows monitor `i` (itself where it
// has one): for a duplicate the earliest with its rectangle, for an enclosed
// one the earliest region holding it. SIZE_MAX for one off the screen.
size_t RegionShowing(std::span<const Rect> monitors, const Rect& screen, std::span<const MonitorRating> ratings,
                     size_t i);

}  // namespace ui
