#include "tests/wayland/title_bar.h"

#include <cstdlib>
#include <map>
#include <tuple>

namespace e2e {

namespace {

constexpr int kBandTop = 20, kBandBottom = 4;  // rows above the content: within any title bar

bool Near(Screenshot::Pixel a, Screenshot::Pixel b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace

Mismatches TitleBarMismatches(const Screenshot& shot, const Area& content) {
  if (content.y < kBandTop) return {"no room above the content for a title bar"};
  const int corner_x = content.x + content.width / 2 < shot.width / 2 ? shot.width - 1 : 0;
  const int corner_y = content.y + content.height / 2 < shot.height / 2 ? shot.height - 1 : 0;
  const Screenshot::Pixel desktop = shot.At(corner_x, corner_y);
  int pixels = 0, bare = 0;
  std::map<std::tuple<int, int, int>, int> colours;  // by 16 levels a channel
  for (int y = content.y - kBandTop; y <= content.y - kBandBottom; ++y)
    for (int x = content.x + 4; x < content.x + content.width - 4; ++x) {
      const Screenshot::Pixel p = shot.At(x, y);
      ++pixels;
      if (Near(p, desktop, 8)) ++bare;
      ++colours[{p.r / 16, p.g / 16, p.b / 16}];
    }
  Mismatches m;
  if (bare * 20 > pixels)
    m.push_back(std::to_string(bare) + " of the " + std::to_string(pixels) +
                " pixels above the content are the desktop's colour");
  auto bar = colours.begin();
  for (auto it = colours.begin(); it != colours.end(); ++it)
    if (it->second > bar->second) bar = it;
  const auto [r, g, b] = bar->first;
  const Screenshot::Pixel bar_colour{r * 16 + 8, g * 16 + 8, b * 16 + 8};
  if (bar->second * 2 < pixels)
    m.push_back("no bar: its most common colour covers " + std::to_string(bar->second) + " of the " +
                std::to_string(pixels) + " pixels above the content");
  int caption = 0;
  for (int y = content.y - kBandTop; y <= content.y - kBandBottom; ++y)
    for (int x = content.x + 4; x < content.x + content.width - 4; ++x)
      if (!Near(shot.At(x, y), bar_colour, 48)) ++caption;
  if (caption < 30)
    m.push_back("no caption on the bar: " + std::to_string(caption) + " pixels stand out from its colour");
  // Below the content the desktop again (or a shadow on it): the content
  // found ends where the window does.
  const int below = content.y + content.height + 4;  // past a border
  if (below + 8 <= shot.height) {
    int other = 0, seen = 0;
    for (int y = below; y < below + 8; ++y)
      for (int x = content.x + 4; x < content.x + content.width - 4; ++x, ++seen)
        if (!Near(shot.At(x, y), desktop, 48)) ++other;
    if (other * 10 > seen)
      m.push_back(std::to_string(other) + " of the " + std::to_string(seen) +
                  " pixels below the content are not the desktop: the window is larger than the content found");
  }
  return m;
}

}  // namespace e2e
