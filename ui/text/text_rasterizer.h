// Text through an injected interface: widgets measure and draw single lines of
// UTF-8 text; line breaking, alignment and colour are the widget's business.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct FontSpec {
  std::string face = "ＭＳ Ｐゴシック";
  int height = 12;  // character height in pixels (the em size, without internal leading)
  bool bold = false;
  bool operator==(const FontSpec&) const = default;
};

struct TextExtent {
  int width = 0;   // advance width of the line
  int height = 0;  // line height: ascent + descent
};

// Coverage of one rendered line: width x height bytes, 0 = background, 255 = ink.
// Its size is the line's TextExtent; the baseline sits at the font's ascent.
struct TextMask {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> coverage;
};

class TextRasterizer {
 public:
  virtual ~TextRasterizer() = default;
  virtual TextExtent Measure(const FontSpec& font, std::string_view utf8) = 0;
  virtual TextMask Render(const FontSpec& font, std::string_view utf8) = 0;
};

// FreeType and fontconfig (Linux): MS PGothic first, then IPAPGothic, then any
// Japanese Gothic. Raises ui::Error when no usable font is found at all.
std::unique_ptr<TextRasterizer> CreateFreeTypeRasterizer();
// Another part of the process (libdecor's plugin, through pango) keeps
// fontconfig's caches until the process ends: fontconfig is then not
// released at exit, which would fail its own check that nothing holds them.
void KeepFontconfigAtExit();
// GDI (Windows): the named face with the Shift-JIS character set; the system's
// font mapper substitutes when the face is missing.
std::unique_ptr<TextRasterizer> CreateGdiRasterizer();

}  // namespace ui
