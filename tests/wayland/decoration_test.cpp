// `tavrel` with no mode option, a window of its own, on each compositor: a
// title bar above the scene, drawn by the compositor where it offers
// xdg-decoration (sway, KWin: asked for and configured server-side) and by
// libdecor where it does not (mutter); a close button on it ends the program
// with 0. The window is the form's 1024 x 768 on a larger output, found
// where the compositor placed it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>

#include "tests/wayland/kwin_session.h"
#include "tests/wayland/mutter_session.h"
#include "tests/wayland/title_bar.h"
#include "tests/wayland/wayland_support.h"

namespace e2e {
namespace {

constexpr int kWidth = 1024, kHeight = 768;  // the window's content, as the form asks it
constexpr int kScreenWidth = 1280, kScreenHeight = 1024;

// A compositor as these cases use it.
class Desk {
 public:
  virtual ~Desk() = default;
  virtual std::vector<std::string> AsNobody(const std::vector<std::string>& argv) const = 0;
  virtual Screenshot Shot(const std::string& png) const = 0;
  // The pointer to a place on the screen; a left click.
  virtual void PointerTo(int x, int y) const = 0;
  virtual void Click() const = 0;
};

class SwayDesk : public Desk {
 public:
  SwayDesk() : sway_({"HEADLESS-1", 0, 0, kScreenWidth, kScreenHeight}) {
    // The session's own setting draws no borders; sway's stock one draws a
    // title bar on a window that lets it. Floating, the window keeps its size.
    for (const char* setting : {"default_border", "default_floating_border"}) sway_.Msg({setting, "normal"});
    sway_.Msg({"for_window", "[app_id=tavrel]", "floating", "enable"});
  }
  std::vector<std::string> AsNobody(const std::vector<std::string>& argv) const override {
    return sway_.AsNobody(argv);
  }
  Screenshot Shot(const std::string& png) const override { return sway_.Shot("HEADLESS-1", png); }
  void PointerTo(int x, int y) const override { sway_.PointerTo(x, y); }
  void Click() const override { sway_.Click(1); }

 private:
  SwaySession sway_;
};

// KWin and mutter, whose pointers move by offsets only: first into the top
// left corner, where the screen's edges stop it, then to the place.
template <class Session, class Options>
class OffsetDesk : public Desk {
 public:
  explicit OffsetDesk(const Options& options) : session_(options) {}
  std::vector<std::string> AsNobody(const std::vector<std::string>& argv) const override {
    return session_.AsNobody(argv);
  }
  Screenshot Shot(const std::string& png) const override { return session_.Shot(png); }
  void PointerTo(int x, int y) const override {
    session_.PointerBy(-10000, -10000);
    session_.PointerBy(x, y);
  }
  void Click() const override { session_.Click(1); }

 private:
  Session session_;
};

std::unique_ptr<Desk> Kwin() {
  return std::make_unique<OffsetDesk<KwinSession, KwinOptions>>(KwinOptions{kScreenWidth, kScreenHeight, 1, 1});
}
std::unique_ptr<Desk> Mutter() {
  return std::make_unique<OffsetDesk<MutterSession, MutterOptions>>(
      MutterOptions{kScreenWidth, kScreenHeight, 1, true});
}

std::string MutterUnavailable() {
  if (std::string why = MutterSession::Unavailable(); !why.empty()) return why;
  if (!FileExists("/usr/bin/pipewire") || !FileExists("/usr/bin/gst-launch-1.0"))
    return "pipewire or gst-launch-1.0 is not installed (scripts/setup installs them)";
  return "";
}

struct Compositor {
  const char* name;
  std::string (*unavailable)();
  std::unique_ptr<Desk> (*make)();
  bool server_side;  // it offers xdg-decoration and draws the title bar itself
  // The close button's middle, from the content's top right corner; {0, 0}: none.
  int close_dx, close_dy;
};

void PrintTo(const Compositor& c, std::ostream* os) { *os << c.name; }

const Compositor kSway{"sway", SwaySession::Unavailable, [] { return std::unique_ptr<Desk>(new SwayDesk); }, true,
                       0, 0};
const Compositor kKwin{"kwin", KwinSession::Unavailable, Kwin, true, -16, -14};
const Compositor kMutter{"mutter", MutterUnavailable, Mutter, false, -16, -12};

class OnCompositor : public ::testing::TestWithParam<Compositor> {
 protected:
  void SetUp() override {
    if (const std::string why = GetParam().unavailable(); !why.empty()) GTEST_SKIP() << why;
    desk_ = GetParam().make();
    std::vector<std::string> argv{"WAYLAND_DEBUG=1", staged_.program()};
    tavrel_ = std::make_unique<Process>(desk_->AsNobody(argv), std::vector<std::string>{}, "",
                                        staged_.folder() + "/stderr");
  }
  std::string Said() const { return ReadFile(staged_.folder() + "/stderr"); }
  // Waits until the scene shows somewhere; the last screenshot is saved as `what`.
  std::optional<Area> Scene(const std::string& what, Screenshot* shot) const {
    std::optional<Area> found;
    WaitUntil(
        [&] {
          *shot = desk_->Shot(WaylandShotPath(what));
          found = FindScene(*shot, kWidth, kHeight);
          return found.has_value();
        },
        30s, 200ms);
    return found;
  }

  StagedTavrel staged_;
  std::unique_ptr<Desk> desk_;
  std::unique_ptr<Process> tavrel_;
};

// A request the program made and an event it had, as WAYLAND_DEBUG tells them.
bool Told(const std::string& said, const std::string& object, const std::string& message) {
  for (size_t at = said.find(object + "@"); at != std::string::npos; at = said.find(object + "@", at + 1)) {
    const size_t dot = said.find('.', at);
    if (dot != std::string::npos && said.compare(dot, message.size(), message) == 0) return true;
  }
  return false;
}

// The lines of WAYLAND_DEBUG's that mention `what`.
std::string Lines(const std::string& said, const std::string& what) {
  std::string lines;
  size_t start = 0;
  for (size_t end = said.find('\n'); end != std::string::npos; start = end + 1, end = said.find('\n', start))
    if (said.substr(start, end - start).find(what) != std::string::npos) lines += said.substr(start, end - start + 1);
  return lines;
}

using TitleBar = OnCompositor;

TEST_P(TitleBar, AboveTheScene) {
  Screenshot shot;
  const std::optional<Area> content = Scene("titlebar", &shot);
  ASSERT_TRUE(content.has_value()) << "no 1024 x 768 scene on the screen; stderr: " << Said().substr(0, 4000);
  const Mismatches m = TitleBarMismatches(shot, *content);
  EXPECT_TRUE(m.empty()) << "content at " << content->x << ", " << content->y << ":" << Describe(m);
  const std::string said = Said();
  // 2: server_side, asked for and granted.
  if (GetParam().server_side) {
    EXPECT_TRUE(Told(said, "zxdg_toplevel_decoration_v1", ".set_mode(2)")) << "server-side decorations not asked for";
    EXPECT_TRUE(Told(said, "zxdg_toplevel_decoration_v1", ".configure(2)")) << "server-side decorations not granted";
  } else {
    EXPECT_FALSE(Told(said, "zxdg_toplevel_decoration_v1", ".set_mode(")) << "a decoration asked of a compositor "
                                                                             "without xdg-decoration";
  }
  EXPECT_TRUE(tavrel_->Running());
}

INSTANTIATE_TEST_SUITE_P(Compositors, TitleBar, ::testing::Values(kSway, kKwin, kMutter),
                         [](const auto& p) { return std::string(p.param.name); });

// sway's title bar has no buttons.
using CloseButton = OnCompositor;

TEST_P(CloseButton, EndsTheProgramWithZero) {
  Screenshot shot;
  const std::optional<Area> content = Scene("before", &shot);
  ASSERT_TRUE(content.has_value()) << "no 1024 x 768 scene on the screen; stderr: " << Said().substr(0, 4000);
  desk_->PointerTo(content->x + content->width + GetParam().close_dx, content->y + GetParam().close_dy);
  // A seat's pointer may come with the first motion (mutter's remote
  // desktop): the click waits until the program has it over the title bar
  // it draws. Over the compositor's, the program hears nothing.
  if (!GetParam().server_side) {
    ASSERT_TRUE(WaitUntil([&] { return Told(Said(), "wl_pointer", ".enter("); }, 10s)) << "the pointer never came";
  }
  desk_->Click();
  const auto code = tavrel_->WaitForExit(5s);
  ASSERT_TRUE(code.has_value()) << "still running 5 s after the click on the close button; what the pointer did:\n"
                                << Lines(Said(), "pointer");
  EXPECT_EQ(*code, 0) << "what it said besides the protocol:\n" << Lines(Said(), "tavrel");
}

INSTANTIATE_TEST_SUITE_P(Compositors, CloseButton, ::testing::Values(kKwin, kMutter),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace e2e
