// `tavrel -fullscreen` on outputs of a scale other than 1: the scene of the
// output's logical size, every length the scale times as long in its pixels
// and drawn at them. On KWin, which offers wp_fractional_scale_v1 and
// wp_viewporter, the buffers are the scale times the logical size (also at
// 1.5, which the integer buffer scale cannot say) and the viewport shows
// them at the logical size; on sway 1.7, which offers neither, the output's
// integer scale is the buffer scale.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/wayland/idle_support.h"
#include "tests/wayland/kwin_session.h"
#include "tests/wayland/wayland_support.h"

namespace e2e {
namespace {

constexpr int kLogicalWidth = 1024, kLogicalHeight = 768;

struct KwinScale {
  const char* name;
  double scale;
  const char* buffer;  // the buffers' size as the client's protocol log writes it
};

class SceneOnScaledKwin : public ::testing::TestWithParam<KwinScale> {
 protected:
  void SetUp() override {
    if (const std::string why = KwinSession::Unavailable(); !why.empty()) GTEST_SKIP() << why;
  }
};

TEST_P(SceneOnScaledKwin, LaidOutForTheLogicalSizeAndDrawnAtTheScale) {
  const KwinScale& c = GetParam();
  KwinSession kwin({kLogicalWidth, kLogicalHeight, 1, c.scale});
  StagedTavrel staged;
  // The client's protocol log (WAYLAND_DEBUG) goes to its standard error.
  const std::string log = staged.folder() + "/stderr";
  Process tavrel(kwin.AsNobody({"env", "WAYLAND_DEBUG=client", staged.program(), "-fullscreen"}), {}, "", log);
  const TakeShot shot = [&](const std::string& png) { return kwin.Shot(png); };
  EXPECT_TRUE(ShowsSceneIn(shot, {0, 0, kLogicalWidth, kLogicalHeight, 96, c.scale}, c.name));
  const Screenshot whole = kwin.Shot();
  EXPECT_EQ(whole.width, static_cast<int>(kLogicalWidth * c.scale));
  const std::string said = ReadFile(log);
  EXPECT_NE(said.find("wp_fractional_scale_manager_v1@"), std::string::npos) << "no fractional scale asked for";
  EXPECT_NE(said.find(c.buffer), std::string::npos) << "no buffer of " << c.buffer;
  EXPECT_NE(said.find("set_destination(1024, 768)"), std::string::npos) << "no viewport at the logical size";
  EXPECT_EQ(said.find("set_buffer_scale"), std::string::npos) << "a buffer scale besides the viewport";
  EXPECT_TRUE(tavrel.Running());
}

// The buffer's width, height and stride (4 bytes a pixel) as the log prints
// create_buffer's arguments.
INSTANTIATE_TEST_SUITE_P(Scales, SceneOnScaledKwin,
                         ::testing::Values(KwinScale{"one", 1, "1024, 768, 4096"},
                                           KwinScale{"two", 2, "2048, 1536, 8192"},
                                           KwinScale{"one_and_a_half", 1.5, "1536, 1152, 6144"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace e2e
