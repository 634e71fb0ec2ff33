// The DPI the X11 backend reads from the server's resources: Xft.dpi when it
// is a number a screen can have, else 96.
#include <gtest/gtest.h>

#include <string>

#include "ui/platform/x11/x11_internal.h"

namespace ui {
namespace {

struct DpiCase {
  const char* name;
  const char* resources;  // null: the server has none
  int dpi;
};

class X11Dpi : public testing::TestWithParam<DpiCase> {};

TEST_P(X11Dpi, FromResources) { EXPECT_EQ(DpiFromResources(GetParam().resources), GetParam().dpi); }

const DpiCase kCases[] = {
    {"NoResources", nullptr, 96},
    {"Empty", "", 96},
    {"Alone", "Xft.dpi:\t144\n", 144},
    {"AmongOthers", "Xcursor.size:\t24\nXft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 192},
    {"LastLineWithoutNewline", "Xcursor.size:\t24\nXft.dpi: 120", 120},
    {"FractionRounded", "Xft.dpi:\t120.6\n", 121},
    {"OtherResourceOnly", "Xft.dpis:\t144\nXcursor.size:\t48\n", 96},
    {"NotANumber", "Xft.dpi:\tlarge\n", 96},
    {"TrailingWords", "Xft.dpi:\t144 dots\n", 96},
    {"Zero", "Xft.dpi:\t0\n", 96},
    {"Absurd", "Xft.dpi:\t100000\n", 96},
};

INSTANTIATE_TEST_SUITE_P(Resources, X11Dpi, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DpiCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace ui
