#include "ui/tests/fake_text.h"

#include <string_view>

#include "ui/pixel_index.h"

namespace ui::testing {

namespace {

class BlockText : public TextRasterizer {
 public:
  TextExtent Measure(const FontSpec& font, std::string_view utf8) override {
    int width = 0;
    for (size_t i = 0; i < utf8.size();) {
      const unsigned char c = static_cast<unsigned char>(utf8[i]);
      size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      width += c < 0x80 ? font.height / 2 : font.height;
      i += n;
    }
    return {width, font.height};
  }
  TextMask Render(const FontSpec& font, std::string_view utf8) override {
    const TextExtent e = Measure(font, utf8);
    TextMask mask{e.width, e.height, std::vector<uint8_t>(PixelCount(e.width, e.height), 0)};
    int x = 0;
    for (size_t i = 0; i < utf8.size();) {
      const unsigned char c = static_cast<unsigned char>(utf8[i]);
      size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      const int w = c < 0x80 ? font.height / 2 : font.height;
      if (c != ' ')
        for (int y = 0; y < e.height; ++y)
          for (int dx = 0; dx < w - 1; ++dx) mask.coverage[PixelIndex(x + dx, y, e.width)] = 255;
      x += w;
      i += n;
    }
    return mask;
  }
};

}  // namespace

std::unique_ptr<TextRasterizer> CreateBlockTextRasterizer() { return std::make_unique<BlockText>(); }

}  // namespace ui::testing
