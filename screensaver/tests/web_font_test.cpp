// The web page's font holds only the characters listed in
// screensaver/web/font/characters.txt: every text the scene draws must be
// among them, or the page would show the missing-glyph box instead.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "screensaver/tests/scene_fixture.h"

namespace tavrel {
namespace {

std::set<char32_t> CodePoints(std::string_view utf8) {
  std::set<char32_t> out;
  for (size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : static_cast<char32_t>(lead & (0x7F >> length));
    for (int i = 1; i < length && at + static_cast<size_t>(i) < utf8.size(); ++i)
      c = c << 6 | static_cast<char32_t>(static_cast<unsigned char>(utf8[at + static_cast<size_t>(i)]) & 0x3F);
    out.insert(c);
    at += static_cast<size_t>(length);
  }
  return out;
}

// Passes everything on to the real rasterizer and keeps what it was asked to draw.
class RecordingText : public ui::TextRasterizer {
 public:
  RecordingText(std::unique_ptr<ui::TextRasterizer> real, std::set<char32_t>& drawn)
      : real_(std::move(real)), drawn_(drawn) {}
  ui::TextExtent Measure(const ui::FontSpec& font, std::string_view utf8) override {
    return real_->Measure(font, utf8);
  }
  ui::TextMask Render(const ui::FontSpec& font, std::string_view utf8) override {
    drawn_.merge(CodePoints(utf8));
    return real_->Render(font, utf8);
  }

 private:
  std::unique_ptr<ui::TextRasterizer> real_;
  std::set<char32_t>& drawn_;
};

struct Screen {
  const char* name;
  int width, height, dpi;
  uint64_t seed;
};

class WebFont : public ::testing::TestWithParam<Screen> {};

TEST_P(WebFont, HoldsEveryCharacterTheSceneDraws) {
  std::ifstream file(TAVREL_WEB_FONT_CHARACTERS, std::ios::binary);
  ASSERT_TRUE(file) << TAVREL_WEB_FONT_CHARACTERS;
  const std::set<char32_t> listed = CodePoints(std::string(std::istreambuf_iterator<char>(file), {}));

  std::set<char32_t> drawn;
  testing::SceneRun run(GetParam().width, GetParam().height, GetParam().dpi);
  run.platform.SetTextRasterizer(std::make_unique<RecordingText>(ui::CreateFreeTypeRasterizer(), drawn));
  run.platform.SetClock(10, 0, 30);  // both scenes: a busy minute, then a quiet one
  run.SetDataFolder(testing::RepoDataFolder());
  SceneOptions options;
  options.seed = GetParam().seed;
  run.Start(options);
  run.platform.AdvanceBy(120'000);

  EXPECT_GE(drawn.size(), listed.size() / 2) << "the scene drew hardly any text";
  for (const char32_t c : drawn) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    EXPECT_TRUE(listed.contains(c)) << code << " is drawn by the scene but not in the web page's font";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, WebFont,
                         ::testing::Values(Screen{"1024x768_at_96_dpi", 1024, 768, 96, 7},
                                           Screen{"1920x1080_at_144_dpi", 1920, 1080, 144, 11}),
                         [](const ::testing::TestParamInfo<Screen>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tavrel
