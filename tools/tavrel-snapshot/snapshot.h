// The real scene window run headless on a virtual screen: shown at a chosen
// time of day, run for a stretch of simulated time, and captured. Used by
// tavrel-snapshot and for the preview picture.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/picture/bitmap.h"

namespace tavrel {

struct SnapshotRequest {
  int width = 1024;
  int height = 768;
  int dpi = 96;
  double scale = 1.0;  // device pixels per pixel of the screen (a desktop's scale)
  std::optional<uint64_t> seed;  // none: seeded from the clock, as the program is
  int64_t run_ms = 0;            // simulated time after the show
  int clock_seconds = 12 * 3600; // time of day at the show
  std::string data_folder;       // holds TavrelData
};

// What the scene showed at the end, in numbers: for choosing a preview.
struct SnapshotCounts {
  int persons = 0;     // waiting passengers shown
  int lit_calls = 0;   // hall calls lit
  int full_lamps = 0;  // "満員" lamps lit
  int riders = 0;
};

struct Snapshot {
  ui::Bitmap frame;
  std::vector<std::string> message_boxes;  // error reports during the run
  SnapshotCounts counts;
};

Snapshot RenderScene(const SnapshotRequest& request);

// Area-averaged downscale (the preview is a miniature of the whole screen).
ui::Bitmap Shrink(const ui::Bitmap& picture, int width, int height);

}  // namespace tavrel
