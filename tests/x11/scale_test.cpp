// `tavrel -fullscreen` where the desktop sets Xft.dpi above 96: the scene of
// the screen's logical size (its pixels over Xft.dpi / 96) at 96 DPI, drawn
// at Xft.dpi / 96 — a 3840 x 2160 screen at 192 looks like 1920 x 1080 at
// 96, only sharper, as an output of scale 2 does on Wayland.
#include <gtest/gtest.h>

#include <string>

#include "tests/x11/scene_probe.h"
#include "tests/x11/x11_support.h"

// After gtest: Xlib's macros (None) would clash with its names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace e2e {
namespace {

// The server's resources hold Xft.dpi, as a desktop's settings daemon sets it.
void SetXftDpi(const Xvfb& x, int dpi) {
  Display* d = XOpenDisplay(x.display().c_str());
  ASSERT_NE(d, nullptr);
  const std::string resources = "Xft.dpi:\t" + std::to_string(dpi) + "\n";
  XChangeProperty(d, DefaultRootWindow(d), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(resources.data()), static_cast<int>(resources.size()));
  XCloseDisplay(d);
}

struct DpiCase {
  const char* name;
  int width, height, dpi;
  Area scene;  // logical, at the scale
};

class FullscreenAtXftDpi : public ::testing::TestWithParam<DpiCase> {};

TEST_P(FullscreenAtXftDpi, ShowsTheSceneOfTheLogicalSizeDrawnAtTheScale) {
  const DpiCase& c = GetParam();
  Xvfb x(c.width, c.height);
  SetXftDpi(x, c.dpi);
  Tavrel tavrel(x, {"-fullscreen"});
  EXPECT_TRUE(ShowsScene(x, c.scene, c.name)) << "stderr: " << tavrel.Stderr();
  EXPECT_TRUE(tavrel.Running());
}

INSTANTIATE_TEST_SUITE_P(Screens, FullscreenAtXftDpi,
                         ::testing::Values(DpiCase{"dpi_192_on_3840x2160", 3840, 2160, 192, {0, 0, 1920, 1080, 96, 2}},
                                           DpiCase{"dpi_144_on_1920x1080", 1920, 1080, 144, {0, 0, 1280, 720, 96, 1.5}}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace e2e
