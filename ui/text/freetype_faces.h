// The FreeType rasterizer apart from where its fonts come from: it measures,
// renders and caches glyphs of the faces a FreeTypeFaces finds for it
// (fontconfig's installed fonts on Linux, a font built into the web page).
// Depends on: libfreetype.
#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

#include "ui/text/text_rasterizer.h"

namespace ui {

struct FreeTypeFont {
  FT_Face regular = nullptr;
  FT_Face bold = nullptr;  // null: the regular face is emboldened
};

class FreeTypeFaces {
 public:
  virtual ~FreeTypeFaces() = default;
  // The font drawn for a face name a widget asks for, asked once per name;
  // its faces stay this object's. Raises ui::Error when there is none.
  virtual FreeTypeFont Find(FT_Library library, const std::string& face) = 0;
};

// A rasterizer over these faces. The default face is looked up at once, so
// that no usable font is an error now, not at the first label.
std::unique_ptr<TextRasterizer> MakeFreeTypeRasterizer(std::unique_ptr<FreeTypeFaces> faces);

}  // namespace ui
