// The fonts of the Linux builds: the face a widget names, found through
// fontconfig among the installed fonts, else MS PGothic, then IPAPGothic, then
// any Japanese Gothic. Raises ui::Error when no usable font is found at all.
// Depends on: libfontconfig and an installed Japanese Gothic font
// (fonts-ipafont-gothic gives IPAPGothic).
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>
#include <vector>

#include "ui/error.h"
#include "ui/text/freetype_faces.h"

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

class FontconfigFaces : public FreeTypeFaces {
 public:
  FontconfigFaces() { InitFontconfigOnce(); }
  ~FontconfigFaces() override {
    for (auto& [key, face] : faces_) FT_Done_Face(face);
  }
  FontconfigFaces(const FontconfigFaces&) = delete;
  FontconfigFaces& operator=(const FontconfigFaces&) = delete;

  FreeTypeFont Find(FT_Library library, const std::string& face) override {
    std::vector<FontFile> files = FamilyFonts(face);
    for (const char* family : kFallbackFamilies) {
      if (Nearest(files, FC_WEIGHT_REGULAR, 0)) break;
      files = FamilyFonts(family);
    }
    if (!Nearest(files, FC_WEIGHT_REGULAR, 0)) files = AnyJapaneseGothic();
    const FontFile* regular = Nearest(files, FC_WEIGHT_REGULAR, 0);
    if (!regular) throw Error("EFontError", "日本語のゴシック体フォントが見つかりません");
    const FontFile* bold = Nearest(files, FC_WEIGHT_BOLD, FC_WEIGHT_DEMIBOLD);
    FreeTypeFont font;
    font.regular = Open(library, *regular);
    font.bold = bold ? Open(library, *bold) : nullptr;
    return font;
  }

 private:
  FT_Face Open(FT_Library library, const FontFile& file) {
    const auto key = std::make_pair(file.path, file.index);
    if (auto found = faces_.find(key); found != faces_.end()) return found->second;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.path.c_str(), file.index, &face) != 0) {
      std::string text = "フォント ";
      text.append(file.path).append(" を読めません");
      throw Error("EFontError", text);
    }
    faces_[key] = face;
    return face;
  }

  std::map<std::pair<std::string, int>, FT_Face> faces_;
};

}  // namespace

std::unique_ptr<TextRasterizer> CreateFreeTypeRasterizer() {
  return MakeFreeTypeRasterizer(std::make_unique<FontconfigFaces>());
}

void KeepFontconfigAtExit() { g_fontconfig_shared = true; }

}  // namespace ui
