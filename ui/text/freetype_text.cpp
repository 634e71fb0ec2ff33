// Text through FreeType: glyphs of the faces a FreeTypeFaces finds, with line
// metrics as Windows takes them. Used by the Linux builds (the headless
// backend, the tools and the tests) and the web page.
// Cannot: fall back to another font for a character the chosen font lacks (it
// shows that font's missing-glyph box), kern, shape complex scripts, or hint
// exactly as GDI does; widths and ink may differ from Windows by a pixel or two.
// Glyphs are cached per font, pixel height, weight and character, so drawing a
// label again costs only the copying of its glyphs.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "ui/error.h"
#include "ui/pixel_index.h"
#include "ui/text/freetype_faces.h"

namespace ui {
namespace {

struct Glyph {
  int left = 0;  // from the pen position to the first column of ink
  int top = 0;   // from the baseline up to the first row of ink
  int width = 0;
  int rows = 0;
  int advance = 0;
  std::vector<uint8_t> coverage;
};

struct LineMetrics {
  int ascent = 0;
  int descent = 0;
};

char32_t NextCodepoint(std::string_view text, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(at++);
  if (lead < 0x80) return lead;
  int more = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
  if (more < 0) return U'\uFFFD';
  char32_t c = lead & (0x3F >> more);
  for (; more > 0; --more) {
    if (at >= text.size() || (byte(at) & 0xC0) != 0x80) return U'\uFFFD';
    c = c << 6 | (byte(at++) & 0x3F);
  }
  if (c > 0x10FFFF || (c >= 0xD800 && c < 0xE000) || (c < 0x800 && lead >= 0xE0) ||
      (c < 0x10000 && lead >= 0xF0)) {
    return U'\uFFFD';
  }
  return c;
}

class FreeTypeRasterizer : public TextRasterizer {
 public:
  explicit FreeTypeRasterizer(std::unique_ptr<FreeTypeFaces> faces) : faces_(std::move(faces)) {
    if (FT_Init_FreeType(&library_) != 0) throw Error("EFontError", "FreeType を初期化できません");
  }
  ~FreeTypeRasterizer() override {
    faces_.reset();  // its faces go before the library
    FT_Done_FreeType(library_);
  }
  FreeTypeRasterizer(const FreeTypeRasterizer&) = delete;
  FreeTypeRasterizer& operator=(const FreeTypeRasterizer&) = delete;

  TextExtent Measure(const FontSpec& spec, std::string_view utf8) override {
    const size_t font = FontFor(spec.face);
    const LineMetrics line = Metrics(font, spec.height);
    int width = 0;
    for (size_t at = 0; at < utf8.size();) width += GlyphFor(font, spec, NextCodepoint(utf8, at)).advance;
    return {width, line.ascent + line.descent};
  }

  TextMask Render(const FontSpec& spec, std::string_view utf8) override {
    const TextExtent extent = Measure(spec, utf8);
    const size_t font = FontFor(spec.face);
    const int ascent = Metrics(font, spec.height).ascent;
    TextMask mask{extent.width, extent.height,
                  std::vector<uint8_t>(PixelCount(extent.width, extent.height))};
    int pen = 0;
    for (size_t at = 0; at < utf8.size();) {
      const Glyph& glyph = GlyphFor(font, spec, NextCodepoint(utf8, at));
      for (int y = 0; y < glyph.rows; ++y) {
        const int my = ascent - glyph.top + y;
        if (my < 0 || my >= mask.height) continue;
        for (int x = 0; x < glyph.width; ++x) {
          const int mx = pen + glyph.left + x;
          if (mx < 0 || mx >= mask.width) continue;
          uint8_t& cell = mask.coverage[PixelIndex(mx, my, mask.width)];
          cell = std::max(cell, glyph.coverage[PixelIndex(x, y, glyph.width)]);
        }
      }
      pen += glyph.advance;
    }
    return mask;
  }

  size_t FontFor(const std::string& face) {
    if (auto found = font_by_name_.find(face); found != font_by_name_.end()) return found->second;
    fonts_.push_back(faces_->Find(library_, face));
    const size_t id = fonts_.size() - 1;
    font_by_name_[face] = id;
    return id;
  }

 private:
  static void SetHeight(FT_Face face, int height) { FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::max(height, 1))); }

  // Ascent and descent as Windows takes them, from the OS/2 table where there is one.
  LineMetrics Metrics(size_t font, int height) {
    const uint64_t key = static_cast<uint64_t>(font) << 32 | static_cast<uint32_t>(height);
    if (auto found = metrics_.find(key); found != metrics_.end()) return found->second;
    FT_Face face = fonts_[font].regular;
    SetHeight(face, height);
    LineMetrics line;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->usWinAscent + os2->usWinDescent > 0 && face->units_per_EM > 0) {
      const double scale = static_cast<double>(std::max(height, 1)) / face->units_per_EM;
      line.ascent = static_cast<int>(std::lround(os2->usWinAscent * scale));
      line.descent = static_cast<int>(std::lround(os2->usWinDescent * scale));
    } else {
      line.ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
      line.descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
    }
    metrics_[key] = line;
    return line;
  }

  const Glyph& GlyphFor(size_t font, const FontSpec& spec, char32_t codepoint) {
    const uint64_t key = static_cast<uint64_t>(font) << 48 | static_cast<uint64_t>(spec.height & 0xFFFF) << 32 |
                         static_cast<uint64_t>(spec.bold) << 31 | codepoint;
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    Glyph& glyph = glyphs_[key];
    const bool synthetic_bold = spec.bold && !fonts_[font].bold;
    FT_Face face = spec.bold && fonts_[font].bold ? fonts_[font].bold : fonts_[font].regular;
    SetHeight(face, spec.height);
    if (FT_Load_Char(face, codepoint, FT_LOAD_DEFAULT) != 0) return glyph;  // draws as nothing
    if (synthetic_bold) FT_GlyphSlot_Embolden(face->glyph);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return glyph;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(PixelCount(glyph.width, glyph.rows));
    const int pitch = bitmap.pitch;
    const uint8_t* first = pitch >= 0 ? bitmap.buffer : bitmap.buffer + static_cast<ptrdiff_t>(glyph.rows - 1) * -pitch;
    for (int y = 0; y < glyph.rows; ++y) {
      const uint8_t* row = first + static_cast<ptrdiff_t>(y) * pitch;
      for (int x = 0; x < glyph.width; ++x) {
        uint8_t value = 0;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
          value = (row[x / 8] >> (7 - x % 8) & 1) ? 255 : 0;
        } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
          value = static_cast<uint8_t>(bitmap.num_grays == 256 ? row[x] : row[x] * 255 / (bitmap.num_grays - 1));
        }
        glyph.coverage[PixelIndex(x, y, glyph.width)] = value;
      }
    }
    return glyph;
  }

  std::unique_ptr<FreeTypeFaces> faces_;
  FT_Library library_ = nullptr;
  std::vector<FreeTypeFont> fonts_;
  std::map<std::string, size_t> font_by_name_;
  std::unordered_map<uint64_t, LineMetrics> metrics_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
};

}  // namespace

std::unique_ptr<TextRasterizer> MakeFreeTypeRasterizer(std::unique_ptr<FreeTypeFaces> faces) {
  auto rasterizer = std::make_unique<FreeTypeRasterizer>(std::move(faces));
  rasterizer->FontFor(FontSpec{}.face);
  return rasterizer;
}

}  // namespace ui
