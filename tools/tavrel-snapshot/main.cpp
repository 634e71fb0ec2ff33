// tavrel-snapshot: runs the real scene window headless on a virtual screen and
// writes what it shows.
//
//   tavrel-snapshot --size WxH [--dpi D] [--scale S] [--seed S] [--seconds T]
//                   [--clock HH:MM:SS] [--data DIR] --out FILE.png
//   tavrel-snapshot ... --preview FILE.jpg   the 400 x 300 preview picture
//
// --scale draws the scene of WxH at a desktop's scale (1.5, 2: every length
// and glyph that many times as large, in a picture that many times the size);
// --seed replaces the clock's seed; --data is the folder that holds TavrelData
// (default: the repository's data folder). Error boxes the scene raised are
// printed to stderr; --counts prints what the frame shows (for choosing a
// preview). Exit code 0, or 2 for a bad command line, 1 when writing fails.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "tools/tavrel-snapshot/jpeg_file.h"
#include "tools/tavrel-snapshot/snapshot.h"
#include "ui/picture/png_file.h"

namespace {

int Usage(const char* why) {
  std::fprintf(stderr,
               "tavrel-snapshot: %s\n"
               "usage: tavrel-snapshot --size WxH [--dpi D] [--scale S] [--seed S] [--seconds T]\n"
               "                       [--clock HH:MM:SS] [--data DIR] [--counts] (--out FILE.png | --preview FILE.jpg)\n",
               why);
  return 2;
}

bool ParseInt(const std::string& text, long long low, long long high, long long* out) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (*end != '\0' || v < low || v > high) return false;
  *out = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  tavrel::SnapshotRequest request;
  request.data_folder = std::string(TAVREL_SOURCE_DIR) + "/data";
  std::string out_png, out_preview;
  bool counts = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--counts") {
      counts = true;
      continue;
    }
    if (i + 1 >= argc) return Usage(("missing value after " + arg).c_str());
    const std::string value = argv[++i];
    long long n = 0;
    if (arg == "--size") {
      const size_t x = value.find('x');
      long long w = 0, h = 0;
      if (x == std::string::npos || !ParseInt(value.substr(0, x), 1, 16384, &w) ||
          !ParseInt(value.substr(x + 1), 1, 16384, &h))
        return Usage("--size wants WxH");
      request.width = static_cast<int>(w);
      request.height = static_cast<int>(h);
    } else if (arg == "--dpi") {
      if (!ParseInt(value, 24, 960, &n)) return Usage("--dpi wants 24..960");
      request.dpi = static_cast<int>(n);
    } else if (arg == "--scale") {
      char* end = nullptr;
      const double s = std::strtod(value.c_str(), &end);
      if (value.empty() || *end != '\0' || !(s >= 0.5 && s <= 8)) return Usage("--scale wants 0.5..8");
      request.scale = s;
    } else if (arg == "--seed") {
      char* end = nullptr;
      const unsigned long long seed = std::strtoull(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0') return Usage("--seed wants a number");
      request.seed = seed;
    } else if (arg == "--seconds") {
      char* end = nullptr;
      const double t = std::strtod(value.c_str(), &end);
      if (value.empty() || *end != '\0' || !(t >= 0 && t <= 7 * 24 * 3600)) return Usage("--seconds wants 0..604800");
      request.run_ms = static_cast<int64_t>(t * 1000 + 0.5);
    } else if (arg == "--clock") {
      long long h = 0, m = 0, s = 0;
      if (value.size() != 8 || value[2] != ':' || value[5] != ':' || !ParseInt(value.substr(0, 2), 0, 23, &h) ||
          !ParseInt(value.substr(3, 2), 0, 59, &m) || !ParseInt(value.substr(6, 2), 0, 59, &s))
        return Usage("--clock wants HH:MM:SS");
      request.clock_seconds = static_cast<int>((h * 60 + m) * 60 + s);
    } else if (arg == "--data") {
      request.data_folder = value;
    } else if (arg == "--out") {
      out_png = value;
    } else if (arg == "--preview") {
      out_preview = value;
    } else {
      return Usage(("unknown option " + arg).c_str());
    }
  }
  if (out_png.empty() && out_preview.empty()) return Usage("--out or --preview is required");

  try {
    const tavrel::Snapshot shot = tavrel::RenderScene(request);
    for (const std::string& box : shot.message_boxes) std::fprintf(stderr, "error box: %s\n", box.c_str());
    if (counts)
      std::printf("persons %d calls %d full %d riders %d\n", shot.counts.persons, shot.counts.lit_calls,
                  shot.counts.full_lamps, shot.counts.riders);
    if (!out_png.empty()) ui::WritePng(out_png, shot.frame);
    if (!out_preview.empty()) tavrel::WriteJpeg(out_preview, tavrel::Shrink(shot.frame, 400, 300), 90);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tavrel-snapshot: %s\n", e.what());
    return 1;
  }
  return 0;
}
