#include "ui/compositor/text_cache.h"

#include "ui/compositor/paint.h"

namespace ui {

namespace {

std::string FontKey(const FontSpec& font) {
  std::string key = font.face;
  key.append(1, '\x01').append(std::to_string(font.height)).append(font.bold ? "b" : "r");
  return key;
}

// Break units for word wrap: a run of spaces, a run of other ASCII characters,
// or one non-ASCII character (Japanese text breaks between any two characters).
std::vector<std::string> BreakUnits(const std::string& line) {
  std::vector<std::string> units;
  size_t i = 0;
  while (i < line.size()) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    size_t j = i + 1;
    if (c >= 0x80) {
      while (j < line.size() && (static_cast<unsigned char>(line[j]) & 0xC0) == 0x80) ++j;
    } else {
      const bool space = c == ' ';
      while (j < line.size() && static_cast<unsigned char>(line[j]) < 0x80 &&
             (line[j] == ' ') == space)
        ++j;
    }
    units.push_back(line.substr(i, j - i));
    i = j;
  }
  return units;
}

std::string TrimSpaces(const std::string& s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

std::vector<std::string> SplitLines(const std::string& caption) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < caption.size(); ++i) {
    const char c = caption[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < caption.size() && caption[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back().push_back(c);
    }
  }
  return lines;
}

std::shared_ptr<const TextMask> TextCache::Render(const FontSpec& font, const std::string& line) {
  auto key = std::make_pair(FontKey(font), line);
  auto it = masks_.find(key);
  if (it != masks_.end()) return it->second;
  if (masks_.size() >= kMaxEntries) masks_.clear();
  auto mask = std::make_shared<const TextMask>(platform_.Text().Render(font, line));
  masks_.emplace(std::move(key), mask);
  return mask;
}

int TextCache::LineHeight(const FontSpec& font) {
  const std::string key = FontKey(font);
  auto it = line_heights_.find(key);
  if (it != line_heights_.end()) return it->second;
  const int h = platform_.Text().Measure(font, "Ag国").height;
  line_heights_.emplace(key, h);
  return h;
}

TextLayout TextCache::Layout(const FontSpec& font, const std::string& caption, int wrap_width) {
  std::vector<std::string> lines;
  for (const std::string& hard : SplitLines(caption)) {
    if (wrap_width <= 0) {
      lines.push_back(hard);
      continue;
    }
    std::string current;
    for (const std::string& unit : BreakUnits(hard)) {
      std::string tried = current + unit;
      if (!TrimSpaces(current).empty() && unit[0] != ' ' &&
          platform_.Text().Measure(font, TrimSpaces(tried)).width > wrap_width) {
        lines.push_back(TrimSpaces(current));
        current = unit;
      } else {
        current = std::move(tried);
      }
    }
    lines.push_back(TrimSpaces(current));
  }
  TextLayout layout;
  layout.line_height = LineHeight(font);
  for (const std::string& line : lines) {
    TextLayout::Line l;
    l.mask = Render(font, line);
    l.width = l.mask->width;
    l.text = line;
    layout.width = std::max(layout.width, l.width);
    layout.lines.push_back(std::move(l));
  }
  return layout;
}

TextLayout TextCache::Scaled(const TextLayout& logical, const FontSpec& font, PixelScale scale) {
  FontSpec scaled = font;
  scaled.height = scale.FontHeight(font.height);
  TextLayout layout;
  layout.line_height = LineHeight(scaled);
  for (const TextLayout::Line& line : logical.lines) {
    TextLayout::Line l;
    l.mask = Render(scaled, line.text);
    l.width = l.mask->width;
    l.text = line.text;
    layout.width = std::max(layout.width, l.width);
    layout.lines.push_back(std::move(l));
  }
  return layout;
}

const TextLayout& ScaledText::At(TextCache& texts, const TextLayout& logical, const FontSpec& font,
                                 PixelScale scale) {
  if (scale.IsOne()) return logical;
  if (!scaled_ || scale_ != scale) {
    scaled_ = texts.Scaled(logical, font, scale);
    scale_ = scale;
  }
  return *scaled_;
}

void DrawTextLayout(const Canvas& canvas, const Rect& clip, const TextLayout& layout, const Rect& box,
                    Alignment alignment, uint32_t color, bool enabled) {
  const Surface& s = canvas.surface;
  const int engraving = canvas.scale.Thickness(1);
  // `box` places the lines; `clip` alone limits them, so the engraving's
  // extra pixel below the last line is not cut off.
  const Rect& c = clip;
  if (c.Empty()) return;
  int y = box.top;
  for (const TextLayout::Line& line : layout.lines) {
    int x = box.left;
    if (alignment == Alignment::kCenter) x += (box.Width() - line.width) / 2;
    if (alignment == Alignment::kRight) x += box.Width() - line.width;
    if (enabled) {
      DrawTextMask(s, c, *line.mask, x, y, color);
    } else {
      DrawTextMask(s, c, *line.mask, x + engraving, y + engraving, colors::kHighlight);
      DrawTextMask(s, c, *line.mask, x, y, colors::kGrayText);
    }
    y += layout.line_height;
  }
}

}  // namespace ui
