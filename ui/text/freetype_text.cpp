// Text through FreeType and fontconfig, for the Linux builds (the headless
// backend, the tools and the tests).
// Depends on: libfreetype, libfontconfig and an installed Japanese Gothic font
// (fonts-ipafont-gothic gives IPAPGothic).
// Cannot: fall back to another font for a character the chosen font lacks (it
// shows that font's missing-glyph box), kern, shape complex scripts, or hint
// exactly as GDI does; widths and ink may differ from Windows by a pixel or two.
// Glyphs are cached per font, pixel height, weight and character, so drawing a
// label again costs only the copying of its glyphs.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>
#include <unordered_map>

#include "ui/error.h"
#include "ui/pixel_index.h"
#include "ui/text/text_rasterizer.h"

namespace ui {
namespace {

// Asked for in this order after the face a widget names.
constexpr const char* kFallbackFamilies[] = {"MS PGothic", "IPAPGothic"};

struct FontFile {
  std::string path;
  int index = 0;
  int weight = FC_WEIGHT_REGULAR;
  int slant = FC_SLANT_ROMAN;
  std::string family;  // the first family name fontconfig gives
};

struct Font {
  FT_Face regular = nullptr;
  FT_Face bold = nullptr;  // null: the regular face is emboldened
};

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

std::vector<FontFile> ListFonts(FcPattern* pattern) {
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  FcObjectSet* objects =
      FcObjectSetBuild(FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_FAMILY, static_cast<char*>(nullptr));
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  std::vector<FontFile> files;
  for (int i = 0; set && i < set->nfont; ++i) {
    FcChar8* path = nullptr;
    FcChar8* family = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &path) != FcResultMatch) continue;
    FontFile file;
    file.path = reinterpret_cast<const char*>(path);
    FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &file.index);
    FcPatternGetInteger(set->fonts[i], FC_WEIGHT, 0, &file.weight);
    FcPatternGetInteger(set->fonts[i], FC_SLANT, 0, &file.slant);
    if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch) {
      file.family = reinterpret_cast<const char*>(family);
    }
    files.push_back(file);
  }
  if (set) FcFontSetDestroy(set);
  // fontconfig lists in no fixed order; the choice must not change from run to run.
  std::sort(files.begin(), files.end(),
            [](const FontFile& a, const FontFile& b) { return std::tie(a.path, a.index) < std::tie(b.path, b.index); });
  return files;
}

std::vector<FontFile> FamilyFonts(const std::string& family) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  return ListFonts(pattern);
}

bool LooksGothic(const std::string& family) {
  std::string lower = family;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return lower.find("gothic") != std::string::npos || lower.find("sans") != std::string::npos ||
         family.find("ゴシック") != std::string::npos;
}

// Any Japanese Gothic: the first such family in file order.
std::vector<FontFile> AnyJapaneseGothic() {
  FcPattern* pattern = FcPatternCreate();
  FcLangSet* languages = FcLangSetCreate();
  FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddLangSet(pattern, FC_LANG, languages);
  FcLangSetDestroy(languages);
  for (const FontFile& file : ListFonts(pattern)) {
    if (LooksGothic(file.family)) return FamilyFonts(file.family);
  }
  return {};
}

// The upright face nearest to the wanted weight, or null when none is within reach.
const FontFile* Nearest(const std::vector<FontFile>& files, int weight, int lowest) {
  const FontFile* best = nullptr;
  for (const FontFile& file : files) {
    if (file.slant != FC_SLANT_ROMAN || file.weight < lowest) continue;
    if (!best || std::abs(file.weight - weight) < std::abs(best->weight - weight)) best = &file;
  }
  return best;
}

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

bool g_fontconfig_shared = false;  // KeepFontconfigAtExit

// fontconfig's configuration is built once and kept for the whole process; it
// is released at exit, so that a leak checker reports only what really leaks.
void InitFontconfigOnce() {
  static const bool initialised = [] {
    FcInit();
    std::atexit([] {
      if (!g_fontconfig_shared) FcFini();
    });
    return true;
  }();
  (void)initialised;
}

class FreeTypeRasterizer : public TextRasterizer {
 public:
  FreeTypeRasterizer() {
    if (FT_Init_FreeType(&library_) != 0) throw Error("EFontError", "FreeType を初期化できません");
    InitFontconfigOnce();
  }
  ~FreeTypeRasterizer() override {
    for (auto& [key, face] : faces_) FT_Done_Face(face);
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

  // Resolves a face name to loaded fonts; raises when no Japanese Gothic exists.
  size_t FontFor(const std::string& face) {
    if (auto found = font_by_name_.find(face); found != font_by_name_.end()) return found->second;
    std::vector<FontFile> files = FamilyFonts(face);
    for (const char* family : kFallbackFamilies) {
      if (Nearest(files, FC_WEIGHT_REGULAR, 0)) break;
      files = FamilyFonts(family);
    }
    if (!Nearest(files, FC_WEIGHT_REGULAR, 0)) files = AnyJapaneseGothic();
    const FontFile* regular = Nearest(files, FC_WEIGHT_REGULAR, 0);
    if (!regular) throw Error("EFontError", "日本語のゴシック体フォントが見つかりません");
    const FontFile* bold = Nearest(files, FC_WEIGHT_BOLD, FC_WEIGHT_DEMIBOLD);
    Font font;
    font.regular = Open(*regular);
    font.bold = bold ? Open(*bold) : nullptr;
    fonts_.push_back(font);
    const size_t id = fonts_.size() - 1;
    font_by_name_[face] = id;
    return id;
  }

 private:
  FT_Face Open(const FontFile& file) {
    const auto key = std::make_pair(file.path, file.index);
    if (auto found = faces_.find(key); found != faces_.end()) return found->second;
    FT_Face face = nullptr;
    if (FT_New_Face(library_, file.path.c_str(), file.index, &face) != 0) {
      std::string text = "フォント ";
      text.append(file.path).append(" を読めません");
      throw Error("EFontError", text);
    }
    faces_[key] = face;
    return face;
  }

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

  FT_Library library_ = nullptr;
  std::map<std::pair<std::string, int>, FT_Face> faces_;
  std::vector<Font> fonts_;
  std::map<std::string, size_t> font_by_name_;
  std::unordered_map<uint64_t, LineMetrics> metrics_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
};

}  // namespace

std::unique_ptr<TextRasterizer> CreateFreeTypeRasterizer() {
  auto rasterizer = std::make_unique<FreeTypeRasterizer>();
  rasterizer->FontFor(FontSpec{}.face);  // no usable font is an error now, not at the first label
  return rasterizer;
}

void KeepFontconfigAtExit() { g_fontconfig_shared = true; }

}  // namespace ui
