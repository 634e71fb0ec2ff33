// The Wine prefix maps the font names the windows ask for: "ＭＳ Ｐゴシック" is
// the proportional IPA P Gothic, so text under Wine has a Japanese Windows'
// widths ("iiii" far narrower than "MMMM"), not the fixed-width fallback's.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/e2e/e2e_main.h"

namespace e2e {
namespace {

std::string FontProbe() {
  return BuildFolder() + "/tools/font-probe/tavrel-font-probe.exe";
}

struct FontCase {
  const char* name;
  const char* face;
  bool proportional;
};

void PrintTo(const FontCase& c, std::ostream* os) { *os << c.name; }

class PrefixFonts : public ::testing::TestWithParam<FontCase> {};

TEST_P(PrefixFonts, MapToTheIpaGothicOfTheirPitch) {
  ASSERT_TRUE(FileExists(FontProbe())) << FontProbe() << " is missing: run scripts/build";
  const FontCase& c = GetParam();
  std::istringstream out(TheDesktop().CaptureWineProgram(FontProbe(), {c.face, "13", "iiiiiiiiii", "MMMMMMMMMM"}));
  std::string face;
  std::vector<int> widths;
  for (std::string line; std::getline(out, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();  // the C run time's text mode
    if (line.starts_with("face=")) face = line.substr(5);
    if (line.starts_with("width=")) widths.push_back(std::stoi(line.substr(6)));
  }
  ASSERT_EQ(widths.size(), 2u) << "no answer from the probe";
  EXPECT_EQ(face, c.face) << "GDI selected another face";
  if (c.proportional) {
    EXPECT_LT(widths[0] * 2, widths[1]) << "iiiiiiiiii " << widths[0] << " px, MMMMMMMMMM " << widths[1] << " px";
  } else {
    EXPECT_EQ(widths[0], widths[1]);
  }
}

INSTANTIATE_TEST_SUITE_P(WinePrefix, PrefixFonts,
                         ::testing::Values(FontCase{"MsPGothic", "ＭＳ Ｐゴシック", true},
                                           FontCase{"MsGothic", "ＭＳ ゴシック", false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace e2e
