// Rendered text for labels and button captions: each (font, line) is rendered
// once and shared, and a caption is laid out into lines (hard breaks at "\r",
// "\n" and "\r\n"; with word wrap, soft breaks at spaces and between Japanese
// characters). Colour and the enabled look are applied when the masks are drawn.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/platform/platform.h"
#include "ui/text/text_rasterizer.h"

namespace ui {

enum class Alignment { kLeft, kCenter, kRight };

struct TextLayout {
  struct Line {
    std::shared_ptr<const TextMask> mask;
    int width = 0;
  };
  std::vector<Line> lines;
  int line_height = 0;
  int width = 0;  // the widest line
  int Height() const { return line_height * static_cast<int>(lines.size()); }
};

class TextCache {
 public:
  // The platform's rasterizer is asked for on first use, so a program that
  // never draws text never loads a font.
  explicit TextCache(Platform& platform) : platform_(platform) {}

  std::shared_ptr<const TextMask> Render(const FontSpec& font, const std::string& line);
  int LineHeight(const FontSpec& font);
  // wrap_width <= 0: no soft breaks.
  TextLayout Layout(const FontSpec& font, const std::string& caption, int wrap_width);

 private:
  static constexpr size_t kMaxEntries = 2048;
  Platform& platform_;
  std::map<std::pair<std::string, std::string>, std::shared_ptr<const TextMask>> masks_;
  std::map<std::string, int> line_heights_;
};

// Draws the lines placed in `box` (top-aligned, each line aligned
// horizontally), clipped to `clip` only.
// Disabled text is engraved: white one pixel right and down, grey over it.
void DrawTextLayout(const Surface& s, const Rect& clip, const TextLayout& layout, const Rect& box,
                    Alignment alignment, uint32_t color, bool enabled);

// Splits a caption at "\r\n", "\r" and "\n".
std::vector<std::string> SplitLines(const std::string& caption);

}  // namespace ui
