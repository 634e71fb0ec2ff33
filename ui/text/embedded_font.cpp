// The font of the web page: one face built into the program (a subset of
// IPAPGothic holding the characters the scene draws, under a name of its
// own), drawn for every face name a widget asks for, emboldened for bold as
// the Linux builds embolden IPAPGothic, which has no bold.
// Depends on: the embedded bytes tavrel_ui_font_ttf (cmake/web.cmake).
#include <cstddef>

#include "ui/error.h"
#include "ui/text/freetype_faces.h"

extern "C" {
extern const unsigned char tavrel_ui_font_ttf[];
extern const unsigned long tavrel_ui_font_ttf_size;
}

namespace ui {
namespace {

class EmbeddedFaces : public FreeTypeFaces {
 public:
  ~EmbeddedFaces() override {
    if (face_) FT_Done_Face(face_);
  }
  FreeTypeFont Find(FT_Library library, const std::string&) override {
    if (!face_ && FT_New_Memory_Face(library, tavrel_ui_font_ttf, static_cast<FT_Long>(tavrel_ui_font_ttf_size),
                                     0, &face_) != 0) {
      face_ = nullptr;
      throw Error("EFontError", "日本語のゴシック体フォントが見つかりません");
    }
    return {face_, nullptr};
  }

 private:
  FT_Face face_ = nullptr;
};

}  // namespace

std::unique_ptr<TextRasterizer> CreateFreeTypeRasterizer() {
  return MakeFreeTypeRasterizer(std::make_unique<EmbeddedFaces>());
}

}  // namespace ui
