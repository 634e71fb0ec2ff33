// Rendered text for labels and button captions: each (font, line) is rendered
// once and shared, and a caption is laid out into lines (hard breaks at "\r",
// "\n" and "\r\n"; with word wrap, soft breaks at spaces and between Japanese
// characters). Colour and the enabled look are applied when the masks are drawn.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/compositor/canvas.h"
#include "ui/platform/platform.h"
#include "ui/text/text_rasterizer.h"

namespace ui {

enum class Alignment { kLeft, kCenter, kRight };

struct TextLayout {
  struct Line {
    std::shared_ptr<const TextMask> mask;
    int width = 0;
    std::string text;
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
  // The lines of `logical`, laid out at `font`, drawn at `scale`: the same
  // breaks, each line rasterized at the scaled font's height (sharp glyphs
  // s times as tall, not a stretched mask).
  TextLayout Scaled(const TextLayout& logical, const FontSpec& font, PixelScale scale);

 private:
  static constexpr size_t kMaxEntries = 2048;
  Platform& platform_;
  std::map<std::pair<std::string, std::string>, std::shared_ptr<const TextMask>> masks_;
  std::map<std::string, int> line_heights_;
};

// A widget's caption as drawn at a canvas's scale: at 1 its logical layout
// itself, else TextCache::Scaled of it, kept until the layout or the scale
// changes.
class ScaledText {
 public:
  void Forget() { scaled_.reset(); }
  const TextLayout& At(TextCache& texts, const TextLayout& logical, const FontSpec& font, PixelScale scale);

 private:
  std::optional<TextLayout> scaled_;
  PixelScale scale_;
};

// Draws the lines placed in `box` (top-aligned, each line aligned
// horizontally), clipped to `clip` only; `box` and `clip` in device pixels.
// Disabled text is engraved: white one pixel right and down (at the canvas's
// scale), grey over it.
void DrawTextLayout(const Canvas& canvas, const Rect& clip, const TextLayout& layout, const Rect& box,
                    Alignment alignment, uint32_t color, bool enabled);

// Splits a caption at "\r\n", "\r" and "\n".
std::vector<std::string> SplitLines(const std::string& caption);

}  // namespace ui
