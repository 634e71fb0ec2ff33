#include "tests/x11/scene_probe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <utility>

#include "screensaver/scene/geometry.h"
#include "tests/display/scene_colours.h"
#include "tests/x11/x11_support.h"

namespace e2e {

namespace {

using namespace scene_colours;

// Collects the points that are not the expected colour, in screen coordinates.
class Probe {
 public:
  Probe(const Screenshot& shot, const Area& area) : shot_(shot), area_(area) {}

  bool Is(int x, int y, Screenshot::Pixel want, int tolerance) const {
    const int sx = DeviceX(x), sy = DeviceY(y);
    return sx >= 0 && sy >= 0 && sx < shot_.width && sy < shot_.height && shot_.Near(sx, sy, want, tolerance);
  }
  // Points the geometry puts outside the window (the drawing's top in a low one) are not looked at.
  void Expect(int x, int y, Screenshot::Pixel want, int tolerance, const std::string& what) {
    if (x < 0 || y < 0 || x >= area_.width || y >= area_.height || Is(x, y, want, tolerance)) return;
    std::ostringstream m;
    m << what << ": window pixel (" << x << ", " << y << ")";
    const int sx = DeviceX(x), sy = DeviceY(y);
    if (sx >= 0 && sy >= 0 && sx < shot_.width && sy < shot_.height) {
      const auto p = shot_.At(sx, sy);
      m << " is " << p.r << "," << p.g << "," << p.b;
    } else {
      m << " is off the screen";
    }
    m << ", expected about " << want.r << "," << want.g << "," << want.b;
    mismatches.push_back(m.str());
  }

  Mismatches mismatches;

 private:
  // The middle of logical pixel x or y on the screenshot.
  int DeviceX(int x) const { return area_.x + static_cast<int>(std::floor((x + 0.5) * area_.scale)); }
  int DeviceY(int y) const { return area_.y + static_cast<int>(std::floor((y + 0.5) * area_.scale)); }

  const Screenshot& shot_;
  Area area_;
};

// The car's top row in column x: the shaft's grey above, the black frame, lime below.
int FindCarTop(const Probe& probe, int x, int from, int to, const tavrel::SceneScale& s) {
  for (int y = from; y <= to; ++y)
    if (probe.Is(x, y - 1, kShaft, 20) && probe.Is(x, y + 1, kBlack, 30) && probe.Is(x, y + s.V(8), kLime, 30))
      return y;
  return -1;
}

}  // namespace

Mismatches SceneMismatches(const Screenshot& shot, const Area& area) {
  const tavrel::SceneGeometry g = tavrel::ComputeSceneGeometry({area.width, area.height, area.dpi}, {32, 16});
  const tavrel::SceneScale& s = g.scale;
  const auto& h = g.ImgHaikei;
  Probe probe(shot, area);
  // The drawing: its left, top and right borders.
  probe.Expect(h.left, h.top + s.U(222), kBlack, 30, "the drawing's left border");
  probe.Expect(h.left + s.U(288), h.top + s.U(1), kBlack, 30, "the drawing's top border");
  probe.Expect(h.left + s.U(399), h.top + s.U(222), kBlack, 30, "the drawing's right border");
  // The floor lines at the right of the floor band, where nobody stands:
  // black on the floor's row, sand above and below (floor B's line runs into
  // the bottom band, so only above).
  const int line_x = h.left + s.U(378);
  for (int f = 0; f < tavrel::kFloors; ++f) {
    const std::string floor = "floor " + std::to_string(f) + "'s line";
    for (int k : {-1, 0, 1}) probe.Expect(line_x, g.FloorY[f] + k, kBlack, 30, floor);
    probe.Expect(line_x, g.FloorY[f] - s.U(f == 0 ? 5 : 4), kSand, 45, "sand above " + floor);
    if (f > 0) probe.Expect(line_x, g.FloorY[f] + s.U(4), kSand, 45, "sand below " + floor);
  }
  // The car: somewhere between level with floor 5 and level with floor B,
  // filling the shaft from its left edge to its right, as high as the geometry says.
  const auto& car = g.ImgElv;
  const int highest = g.FloorY[tavrel::kFloors - 1] - car.height, lowest = g.FloorY[0] - car.height;
  const int top = FindCarTop(probe, car.left + s.V(85), highest - 1, lowest + 1, s);
  if (top < 0) {
    probe.mismatches.push_back("no car in the shaft between rows " + std::to_string(highest) + " and " +
                               std::to_string(lowest) + " at x " + std::to_string(car.left + s.V(85)));
    return probe.mismatches;
  }
  // One car only: a picture of it left behind where it stood (a buffer or an
  // overlay out of step) is a second one, above the first found or below it.
  for (const auto& [from, to] : {std::pair{highest - 1, top - car.height}, std::pair{top + car.height, lowest + 1}})
    if (const int again = from <= to ? FindCarTop(probe, car.left + s.V(85), from, to, s) : -1; again >= 0)
      probe.mismatches.push_back("a second car in the shaft at row " + std::to_string(again) + ", besides the one at " +
                                 std::to_string(top));
  const int right = car.left + car.width - 1, row = top + s.V(10);
  probe.Expect(car.left + s.V(2), row, kBlack, 30, "the car's left edge");
  probe.Expect(car.left + s.V(7), row, kLime, 30, "inside the car's left edge");
  probe.Expect(right - s.V(2), row, kBlack, 30, "the car's right edge");
  probe.Expect(right - s.V(7), row, kLime, 30, "inside the car's right edge");
  probe.Expect(car.left + s.V(47), top + s.V(62), kLime, 30, "the car's lower part");
  probe.Expect(car.left + s.V(47), top + s.V(67), kBlack, 30, "the car's bottom edge");
  return probe.mismatches;
}

std::optional<Area> FindScene(const Screenshot& shot, int width, int height) {
  const tavrel::SceneGeometry g = tavrel::ComputeSceneGeometry({width, height, 96}, {32, 16});
  const tavrel::SceneScale& s = g.scale;
  const auto& h = g.ImgHaikei;
  // A few points of the drawing rule out almost every place cheaply; the
  // whole check runs only where they all match.
  const int line_x = h.left + s.U(378);
  const std::pair<int, int> black[] = {{h.left, h.top + s.U(222)},
                                       {h.left + s.U(288), h.top + s.U(1)},
                                       {h.left + s.U(399), h.top + s.U(222)},
                                       {line_x, g.FloorY[1]},
                                       {line_x, g.FloorY[tavrel::kFloors - 1]}};
  const std::pair<int, int> sand = {line_x, g.FloorY[1] - s.U(4)};
  for (int y = 0; y + height <= shot.height; ++y)
    for (int x = 0; x + width <= shot.width; ++x) {
      bool likely = shot.Near(x + sand.first, y + sand.second, kSand, 45);
      for (const auto& [bx, by] : black) likely = likely && shot.Near(x + bx, y + by, kBlack, 30);
      if (likely && SceneMismatches(shot, {x, y, width, height}).empty()) return Area{x, y, width, height};
    }
  return std::nullopt;
}

Mismatches PreviewMismatches(const Screenshot& shot, const Area& area) {
  // Means of 4 x 4 cells: the stretched JPEG against ImageMagick's resize of the same picture.
  using Means = std::array<std::array<long long, 4>, 16>;
  auto cell_means = [&](auto pixel_at) {
    Means sums{};
    for (int y = 0; y < area.height; ++y)
      for (int x = 0; x < area.width; ++x) {
        auto& sum = sums[static_cast<size_t>(y * 4 / area.height * 4 + x * 4 / area.width)];
        const Screenshot::Pixel p = pixel_at(x, y);
        sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, ++sum[3];
      }
    for (auto& sum : sums)
      for (size_t c = 0; c < 3; ++c) sum[c] /= std::max(1LL, sum[3]);
    return sums;
  };
  std::string raw;
  RunCommand({"convert", std::string(TAVREL_SOURCE_DIR) + "/screensaver/pictures/preview.jpg", "-resize",
              std::to_string(area.width) + "x" + std::to_string(area.height) + "!", "-depth", "8", "rgb:-"},
             {}, &raw);
  Mismatches mismatches;
  if (raw.size() != static_cast<size_t>(area.width) * static_cast<size_t>(area.height) * 3)
    return {"cannot resize the preview picture"};
  const Means want = cell_means([&](int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(area.width) + static_cast<size_t>(x)) * 3;
    return Screenshot::Pixel{static_cast<uint8_t>(raw[i]), static_cast<uint8_t>(raw[i + 1]),
                             static_cast<uint8_t>(raw[i + 2])};
  });
  const Means got = cell_means([&](int x, int y) { return shot.At(area.x + x, area.y + y); });
  for (size_t i = 0; i < 16; ++i)
    for (size_t c = 0; c < 3; ++c)
      if (std::abs(got[i][c] - want[i][c]) > 16)
        mismatches.push_back("cell " + std::to_string(i) + " channel " + std::to_string(c) + ": mean " +
                             std::to_string(got[i][c]) + ", the picture's " + std::to_string(want[i][c]));
  return mismatches;
}

Mismatches WaitUntilShown(const Xvfb& x, const std::function<Mismatches(const Screenshot&)>& check,
                          std::chrono::milliseconds limit, const std::string& png) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  Mismatches last;
  do {
    last = check(x.TakeScreenshot(png));
    if (last.empty()) break;
    std::this_thread::sleep_for(100ms);
  } while (std::chrono::steady_clock::now() < deadline);
  return last;
}

std::string Describe(const Mismatches& mismatches) {
  std::string text;
  for (const auto& m : mismatches) text += "\n  " + m;
  return text;
}

namespace {

::testing::AssertionResult Verdict(const Mismatches& mismatches) {
  if (mismatches.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Describe(mismatches) << "\n";
}

}  // namespace

::testing::AssertionResult ShowsScene(const Xvfb& x, const Area& area, const std::string& what,
                                      std::chrono::milliseconds limit) {
  return Verdict(WaitUntilShown(
      x,
      [&](const Screenshot& shot) {
        Mismatches m = SceneMismatches(shot, area);
        if (area.x > 0 && area.y > 0 && !shot.Near(area.x / 2, area.y / 2, kBlack, 0))
          m.push_back("something was drawn on the root window beside the window");
        return m;
      },
      limit, ShotPath(what)));
}

::testing::AssertionResult ShowsPreview(const Xvfb& x, const Area& area, const std::string& what) {
  return Verdict(WaitUntilShown(
      x, [&](const Screenshot& shot) { return PreviewMismatches(shot, area); }, 20s, ShotPath(what)));
}

}  // namespace e2e
