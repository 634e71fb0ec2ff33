// The X11 backend's monitors and its saver windows (WindowLayer::kSaver), in
// the test's own process, on an Xvfb cut into two RandR monitors side by side
// (the right one primary) with no window manager:
// - Monitors() lists both, the primary first, placed as Windows places them;
// - a saver window covers its monitor, over another program's window, which
//   no window manager could have done for it;
// - a key, a click and moves reach a saver window wherever the pointer is: on
//   its own monitor, on the other one's saver window, or over another
//   program's window where no saver is;
// - a grab another program holds for 300 ms delays the saver's, and the grab
//   moves on to the next saver window when its holder goes.
#include "tests/x11/backend_harness.h"

#include <memory>
#include <ostream>
#include <thread>

#include "tests/x11/randr_monitors.h"
#include "tests/x11/window_properties.h"
#include "ui/platform/x11/x11_window.h"

namespace e2e {
namespace {

constexpr Area kLeft{0, 0, 800, 600}, kPrimary{800, 0, 800, 600};

// An Xvfb with the two monitors, and another program's window over the left one.
class TwoMonitors : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SetMonitors(x_, {kLeft, kPrimary}, 1)) << "the server has no RandR 1.5 monitors";
    other_ = XOpenDisplay(x_.display().c_str());
    ASSERT_NE(other_, nullptr);
    desktop_ = XCreateSimpleWindow(other_, DefaultRootWindow(other_), kLeft.x, kLeft.y, kLeft.width, kLeft.height, 0,
                                   0, 0x336699);
    XSelectInput(other_, desktop_, KeyPressMask | ButtonPressMask | PointerMotionMask);
    XMapWindow(other_, desktop_);
    XSync(other_, False);
    platform_ = std::make_unique<ui::X11Platform>(HarnessVoice(), x_.display().c_str());
  }
  void TearDown() override {
    savers_.clear();
    platform_.reset();
    if (other_) XCloseDisplay(other_);
  }

  // A saver window on monitor `index` of Monitors(), shown.
  ui::NativeWindow& Saver(int index, RecordedEvents& events) {
    ui::CreateParams params;
    params.class_name = "TSaver";
    params.style = ui::ws::kPopup;
    params.monitor = index;
    params.layer = ui::WindowLayer::kSaver;
    savers_.push_back(platform_->CreateNativeWindow(params, events));
    savers_.back()->Show(true);
    Flush(*platform_);
    return *savers_.back();
  }

  // Where a window is on the screen, as another program sees it.
  ui::Rect Placed(const ui::NativeWindow& window) {
    XWindowAttributes a{};
    Window child = 0;
    int x = 0, y = 0;
    XGetWindowAttributes(other_, window.Handle(), &a);
    XTranslateCoordinates(other_, window.Handle(), DefaultRootWindow(other_), 0, 0, &x, &y, &child);
    return ui::Rect::FromBounds(x, y, a.width, a.height);
  }

  const ui::X11Platform::Impl::Grab& Grab() { return platform_->impl().grab; }

  Xvfb x_{1600, 600};
  Display* other_ = nullptr;
  Window desktop_ = 0;
  std::unique_ptr<ui::X11Platform> platform_;
  std::vector<std::unique_ptr<ui::NativeWindow>> savers_;
};

TEST_F(TwoMonitors, AreListedPrimaryFirstItsCornerTheOrigin) {
  const std::vector<ui::MonitorInfo> monitors = platform_->Monitors();
  ASSERT_EQ(monitors.size(), 2u);
  EXPECT_EQ(monitors[0].rect, (ui::Rect{0, 0, 800, 600}));
  EXPECT_EQ(monitors[1].rect, (ui::Rect{-800, 0, 0, 600}));
  EXPECT_EQ(monitors[0].dpi, 96);
  const ui::ScreenInfo screen = platform_->Screen();
  EXPECT_EQ(screen.width, 800);
  EXPECT_EQ(screen.height, 600);
}

TEST(BackendMonitors, AScreenWithoutMonitorsIsOne) {
  Xvfb x(640, 480);
  ui::X11Platform platform(HarnessVoice(), x.display().c_str());
  const std::vector<ui::MonitorInfo> monitors = platform.Monitors();
  ASSERT_EQ(monitors.size(), 1u);
  EXPECT_EQ(monitors[0].rect, (ui::Rect{0, 0, 640, 480}));
}

TEST_F(TwoMonitors, SaverWindowsCoverTheirMonitorsOverOtherWindows) {
  RecordedEvents primary_events, left_events;
  ui::NativeWindow& primary = Saver(-1, primary_events);
  ui::NativeWindow& left = Saver(1, left_events);
  EXPECT_EQ(Placed(primary), ui::Rect::FromBounds(kPrimary.x, kPrimary.y, kPrimary.width, kPrimary.height));
  EXPECT_EQ(Placed(left), ui::Rect::FromBounds(kLeft.x, kLeft.y, kLeft.width, kLeft.height));
  EXPECT_EQ(primary.WindowRect(), (ui::Rect{0, 0, 800, 600}));
  EXPECT_EQ(left.WindowRect(), (ui::Rect{-800, 0, 0, 600}));
  const auto p = ReadProperties(x_.display(), left.Handle());
  ASSERT_TRUE(p.has_value());
  EXPECT_TRUE(p->override_redirect) << "no window manager's to place or stack";
  // Stacked over the other program's window: later among the root's children.
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  XQueryTree(other_, DefaultRootWindow(other_), &root, &parent, &children, &count);
  std::vector<Window> order(children, children + count);
  XFree(children);
  const auto place = [&](unsigned long w) { return std::find(order.begin(), order.end(), w) - order.begin(); };
  EXPECT_GT(place(left.Handle()), place(desktop_));
}

enum class Told { kLeftSaver, kPrimarySaver, kEither };

struct Input {
  const char* name;
  bool saver_on_the_left;  // a saver window on the left monitor too, or the other program's window there
  void (*act)(const Xvfb& x);
  const char* seen;  // what a saver window is told
  Told told;         // which one
};

void PrintTo(const Input& c, std::ostream* os) { *os << c.name; }

// The pointer rests on the left monitor, where the primary's saver is not.
// The pointer's events go to the saver window under it, else to the one
// holding the grab; a key to the holder, as the focus is not ours.
const Input kInputs[] = {
    {"key_on_the_other_saver", true, [](const Xvfb& x) { x.Key("a"); }, "key", Told::kEither},
    {"click_on_the_other_saver", true, [](const Xvfb& x) { x.Click(1); }, "down 0 at 400,300", Told::kLeftSaver},
    {"move_on_the_other_saver", true, [](const Xvfb& x) { x.MouseMove(420, 310); }, "move 420,310",
     Told::kLeftSaver},
    {"key_over_another_program", false, [](const Xvfb& x) { x.Key("a"); }, "key", Told::kPrimarySaver},
    {"click_over_another_program", false, [](const Xvfb& x) { x.Click(1); }, "down 0 at -400,300",
     Told::kPrimarySaver},
    {"move_over_another_program", false, [](const Xvfb& x) { x.MouseMove(420, 310); }, "move -380,310",
     Told::kPrimarySaver},
};

class SaverInput : public TwoMonitors, public ::testing::WithParamInterface<Input> {};

TEST_P(SaverInput, ReachesASaverWindow) {
  const Input& c = GetParam();
  x_.MouseMove(400, 300);
  // The other program has the focus, as it would under the pointer.
  XSetInputFocus(other_, desktop_, RevertToParent, CurrentTime);
  XSync(other_, False);
  RecordedEvents primary_events, left_events;
  ui::NativeWindow& primary = Saver(-1, primary_events);
  if (c.saver_on_the_left) Saver(1, left_events);
  const auto told = [&] {
    return (c.told != Told::kPrimarySaver && left_events.Saw(c.seen)) ||
           (c.told != Told::kLeftSaver && primary_events.Saw(c.seen));
  };
  ASSERT_TRUE(RunUntil(*platform_, primary, [&] { return Grab().keyboard && Grab().pointer; }, 5s))
      << "no grab";
  c.act(x_);
  EXPECT_TRUE(RunUntil(*platform_, primary, told, 5s))
      << "wanted \"" << c.seen << "\"; the primary's saver saw: " << primary_events.All()
      << "; the left one's: " << left_events.All();
}

INSTANTIATE_TEST_SUITE_P(Inputs, SaverInput, ::testing::ValuesIn(kInputs),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TwoMonitors, GrabHeldElsewhereFor300msIsTakenWhenLetGo) {
  // Another program holds the keyboard and the pointer for 300 ms.
  Display* holder = XOpenDisplay(x_.display().c_str());
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(XGrabKeyboard(holder, desktop_, False, GrabModeAsync, GrabModeAsync, CurrentTime), GrabSuccess);
  ASSERT_EQ(XGrabPointer(holder, desktop_, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None,
                         CurrentTime),
            GrabSuccess);
  XSync(holder, False);
  RecordedEvents events;
  ui::NativeWindow& primary = Saver(-1, events);
  const bool held_at_once = Grab().keyboard || Grab().pointer;
  // Let go of 300 ms after the saver first asked, while its loop runs.
  std::thread let_go([holder] {
    std::this_thread::sleep_for(300ms);
    XCloseDisplay(holder);  // its grabs end with its connection
  });
  const bool taken = RunUntil(*platform_, primary, [&] { return Grab().keyboard && Grab().pointer; }, 3s);
  let_go.join();
  EXPECT_FALSE(held_at_once) << "the other program's grab did not hold ours back";
  ASSERT_TRUE(taken) << "the grab was not taken after the other program let go";
  // With the pointer and the focus on the other program's window, a click
  // and a key still reach the saver.
  x_.MouseMove(400, 300);
  XSetInputFocus(other_, desktop_, RevertToParent, CurrentTime);
  XSync(other_, False);
  x_.Click(1);
  x_.Key("a");
  EXPECT_TRUE(RunUntil(*platform_, primary, [&] { return events.Saw("down") && events.Saw("key"); }, 5s))
      << events.All();
}

TEST_F(TwoMonitors, GrabMovesToTheNextSaverWhenItsHolderGoes) {
  RecordedEvents left_events, primary_events;
  Saver(1, left_events);
  ui::NativeWindow& primary = Saver(-1, primary_events);
  ASSERT_TRUE(RunUntil(*platform_, primary, [&] { return Grab().keyboard && Grab().pointer; }, 5s));
  savers_.erase(savers_.begin());  // the left one, which held it
  Flush(*platform_);
  EXPECT_EQ(Grab().holder, &dynamic_cast<ui::X11Window&>(primary));
  // The left monitor shows the other program's window again; a click there
  // reaches the saver that now holds the grab.
  x_.MouseMove(400, 300);
  x_.Click(1);
  EXPECT_TRUE(RunUntil(*platform_, primary, [&] { return primary_events.Saw("down 0 at -400,300"); }, 5s))
      << primary_events.All();
}

}  // namespace
}  // namespace e2e
