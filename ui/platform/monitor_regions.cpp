#include "ui/platform/monitor_regions.h"

#include <cstdint>

namespace ui {

namespace {

bool Holds(const Rect& outer, const Rect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

}  // namespace

std::vector<MonitorRating> RateMonitors(std::span<const Rect> monitors, const Rect& screen) {
  std::vector<Rect> seen;  // each one's part on the screen
  for (const Rect& m : monitors) seen.push_back(m.Intersect(screen));
  std::vector<MonitorRating> ratings;
  for (size_t i = 0; i < seen.size(); ++i) {
    const Rect& r = seen[i];
    MonitorRating rating = MonitorRating::kSane;
    if (r.Empty()) {
      rating = MonitorRating::kOffscreen;
    } else {
      for (size_t j = 0; j < seen.size() && rating != MonitorRating::kDuplicate; ++j) {
        const Rect& o = seen[j];
        if (j == i || o.Empty()) continue;
        // The earlier of two equal ones keeps the region; a smaller one
        // inside another gives way to it, whatever their order.
        if (o == r) {
          if (j < i) rating = MonitorRating::kDuplicate;
        } else if (Holds(o, r)) {
          rating = MonitorRating::kEnclosed;
        } else if (o.Intersects(r) && !Holds(r, o) && rating == MonitorRating::kSane) {
          rating = MonitorRating::kOverlap;
        }
      }
    }
    ratings.push_back(rating);
  }
  return ratings;
}

size_t RegionShowing(std::span<const Rect> monitors, const Rect& screen, std::span<const MonitorRating> ratings,
                     size_t i) {
  if (ratings[i] == MonitorRating::kOffscreen) return SIZE_MAX;
  if (HasRegionOfItsOwn(ratings[i])) return i;
  const Rect r = monitors[i].Intersect(screen);
  for (size_t j = 0; j < monitors.size(); ++j)
    if (HasRegionOfItsOwn(ratings[j]) && Holds(monitors[j].Intersect(screen), r)) return j;
  return SIZE_MAX;  // not reached: every monitor on the screen lies in a region
}

}  // namespace ui
