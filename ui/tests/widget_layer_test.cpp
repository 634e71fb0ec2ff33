// The widget a form names as its moving widget (here a car over a backdrop)
// is copied from a picture of itself and what lies on it (its layer) while
// none of that changes, or shown as the window's overlay where the window
// keeps one. Each case changes one thing the copy depends on, composed while
// the car stands, and after the moves around it what the window shows must
// equal the scene composed afresh: its framebuffer with the overlay, and also
// what a screen shows that takes only the presented rectangles (a compositor
// that reads only what was damaged, with the overlay a surface of its own).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ui/platform/platform.h"
#include "ui/tests/widget_fixture.h"
#include "ui/widgets/button.h"
#include "ui/widgets/image.h"
#include "ui/widgets/label.h"

namespace ui::testing {
namespace {

// A picture whose every pixel differs, so a copy from the wrong place shows.
Bitmap Gradient(int w, int h, uint32_t base) {
  Bitmap b = Solid(w, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.At(x, y) = base + static_cast<uint32_t>(y * 0x0100 + x * 0x0004);
  return b;
}

class LayerTest : public WidgetTest {
 protected:
  // What the window shows must equal the form composed afresh with no moving
  // widget named, so that nothing comes from its layer.
  LayerTest() { platform_.TrackPresented(true); }
  void ExpectFresh(Form& form, const std::string& name) {
    const Bitmap moved = Frame(form);
    const Bitmap shown = platform_.Shown(form.Handle());
    Control* const moving = form.MovingWidget();
    form.SetMovingWidget(nullptr);
    form.Invalidate();
    app_->UpdateFrames();
    form.SetMovingWidget(moving);
    ExpectSamePixels(moved, Frame(form), name);
    ExpectSamePixels(shown, Frame(form), name + "-as-presented");
  }
};

struct Scene {
  Form* form;
  Image* car;
  Label* count;   // rides on the car
  Button* lamp;   // rides on the car
  Label* floor;   // stands still; the car passes it
};

struct LayerCase {
  const char* name;
  std::function<void(Scene&, HeadlessPlatform&)> change;
};

// A car with a label and a button riding on it, over a backdrop, and a
// floor label that stands still.
class LayerScene : public LayerTest {
 protected:
  Scene Make() {
    PlainForm* f = app_->CreateForm<PlainForm>(160, 120);
    Image* back = f->Add<Image>("Back");
    back->SetBounds(0, 0, 160, 120);
    back->SetStretch(true);
    back->SetPicture(std::make_shared<const Bitmap>(Gradient(40, 30, 0x204000)));
    Scene s{f, f->Add<Image>("Car"), nullptr, nullptr, nullptr};
    s.car->SetBounds(40, 84, 24, 30);
    s.car->SetStretch(true);
    s.car->SetPicture(std::make_shared<const Bitmap>(Gradient(6, 5, 0x800000)));
    s.count = f->Add<Label>("Count");
    s.count->SetTransparent(true);
    s.count->SetBounds(44, 88, 12, 10);
    s.count->SetCaption("3");
    s.floor = f->Add<Label>("Floor");
    s.floor->SetBounds(30, 10, 20, 10);
    s.floor->SetCaption("2F");
    s.lamp = f->Add<Button>("Lamp");
    s.lamp->SetBounds(42, 98, 20, 14);
    s.lamp->SetCaption("1");
    f->SetMovingWidget(s.car);
    f->Show();
    return s;
  }
  // Moves the car and what rides on it up by `dy` and composes the change.
  void Move(Scene& s, int dy) {
    for (Control* c : {static_cast<Control*>(s.car), static_cast<Control*>(s.count), static_cast<Control*>(s.lamp)})
      c->SetTop(c->Top() - dy);
    app_->UpdateFrames();
  }
  void ExpectFresh(Scene& s, const std::string& name) { LayerTest::ExpectFresh(*s.form, name); }
};

class Layer : public LayerScene, public ::testing::WithParamInterface<LayerCase> {
 protected:
  void MoveChangeMove(bool overlay) {
    const std::string name = std::string(GetParam().name) + (overlay ? "-overlay" : "");
    platform_.OfferOverlays(overlay);
    Scene s = Make();
    Move(s, 7);  // the copy is made
    Move(s, 7);  // and used
    ExpectFresh(s, name + "-before");
    Move(s, 7);  // the copy is used again: the overlay shows the car
    GetParam().change(s, platform_);
    app_->UpdateFrames();  // the change alone, the car standing
    ExpectFresh(s, name + "-standing");
    Move(s, 7);
    ExpectFresh(s, name + "-changed");
    Move(s, 5);
    ExpectFresh(s, name + "-after");
  }
};

TEST_P(Layer, MovingCarLooksAsIfComposedAfresh) { MoveChangeMove(false); }
TEST_P(Layer, MovingCarShownAsOverlayLooksAsIfComposedAfresh) { MoveChangeMove(true); }

INSTANTIATE_TEST_SUITE_P(
    Changes, Layer,
    ::testing::Values(
        LayerCase{"OnlyMoves", [](Scene&, HeadlessPlatform&) {}},
        // Something away from the car changes while the overlay shows it.
        LayerCase{"FloorCaptionElsewhere", [](Scene& s, HeadlessPlatform&) { s.floor->SetCaption("3F"); }},
        LayerCase{"CaptionOnTheCar", [](Scene& s, HeadlessPlatform&) { s.count->SetCaption("4"); }},
        LayerCase{"CarPicture",
                  [](Scene& s, HeadlessPlatform&) {
                    s.car->SetPicture(std::make_shared<const Bitmap>(Gradient(6, 5, 0x008000)));
                  }},
        LayerCase{"LampPressed", [](Scene& s, HeadlessPlatform&) { s.lamp->SetPressed(true); }},
        LayerCase{"LampDisabled", [](Scene& s, HeadlessPlatform&) { s.lamp->SetEnabled(false); }},
        LayerCase{"CountHidden", [](Scene& s, HeadlessPlatform&) { s.count->SetVisible(false); }},
        LayerCase{"CountStaysBehind", [](Scene& s, HeadlessPlatform&) { s.count->SetTop(s.count->Top() + 7); }},
        // The car passes a label that stands still over the next two moves.
        LayerCase{"FloorLabelOnTheWay", [](Scene& s, HeadlessPlatform&) { s.floor->SetTop(s.car->Top() - 12); }},
        LayerCase{"CarResized",
                  [](Scene& s, HeadlessPlatform&) { s.car->SetBounds(s.car->Left(), s.car->Top(), 26, 30); }},
        // The dotted focus frame follows the screen's pixel grid: after a move
        // by an odd number of pixels it is not a copy of the old one.
        LayerCase{"FocusCueShown",
                  [](Scene& s, HeadlessPlatform& p) {
                    s.lamp->SetFocus();
                    p.PressKey(vk::kShift);
                  }}),
    [](const ::testing::TestParamInfo<LayerCase>& param_info) { return std::string(param_info.param.name); });

// Where the overlay is a surface above the frame, the frame under it is
// composed without the layer once the overlay takes over, and presented
// hidden, so that the strips later moves uncover are what the screen holds
// there already: a window that sends only what differs sends nothing for
// them. Where the overlay is put into the window's one picture, nothing is
// presented under it, as that would be drawn over the car.
struct UnderCase {
  const char* name;
  bool above_frame;
  int moves_of_nothing_new;  // of the six after the overlay took over
};

class LayerUnder : public LayerScene, public ::testing::WithParamInterface<UnderCase> {};

TEST_P(LayerUnder, StripsAMoveUncoversAreWhatTheScreenHolds) {
  const UnderCase& c = GetParam();
  platform_.OfferOverlays(true);
  platform_.OverlaysAboveFrame(c.above_frame);
  Scene s = Make();
  Move(s, 7);  // the copy is made, drawn into the frame
  Move(s, 7);  // the overlay takes over
  platform_.ResetPresentStats();
  for (int move = 0; move < 6; ++move) {
    Move(s, 3);
    if (!c.above_frame) {
      for (const Rect& r : platform_.LastPresented())
        EXPECT_FALSE(r.Intersects(s.car->BoundsRect())) << "a present under the car at move " << move;
    }
  }
  EXPECT_EQ(platform_.PresentsOfNothingNew(), c.moves_of_nothing_new);
  ExpectFresh(s, std::string("under-") + c.name);
}

INSTANTIATE_TEST_SUITE_P(Overlays, LayerUnder,
                         ::testing::Values(UnderCase{"AboveTheFrame", true, 6}, UnderCase{"InTheWindowsPicture", false, 0}),
                         [](const ::testing::TestParamInfo<UnderCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

// Only the widget the form names is the layer, whatever the shape of the
// change around it: one that is not named is drawn again on every move, one
// that is named is copied (here: shown as the overlay) even where another
// opaque widget covers most of the change or the change is far wider than it.
struct MarkCase {
  const char* name;
  bool marked;
  bool panel_on_it;    // an opaque label rides on it, over most of each move's change
  bool change_beside;  // a label beside its path changes with every move: the
                       // change is more than twice its size
};

// Counts its paints: a widget copied from the layer is not painted.
class CountedImage : public Image {
 public:
  using Image::Image;
  void Paint(const Canvas& canvas, const Rect& clip) override {
    ++paints;
    Image::Paint(canvas, clip);
  }
  int paints = 0;
};

class LayerMark : public LayerTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(LayerMark, OnlyTheNamedWidgetIsTheLayer) {
  const MarkCase& c = GetParam();
  platform_.OfferOverlays(true);
  PlainForm* f = app_->CreateForm<PlainForm>(160, 120);
  Image* back = f->Add<Image>("Back");
  back->SetBounds(0, 0, 160, 120);
  back->SetStretch(true);
  back->SetPicture(std::make_shared<const Bitmap>(Gradient(40, 30, 0x204000)));
  auto* mover = f->Add<CountedImage>("Mover");
  mover->SetBounds(40, 84, 24, 30);
  mover->SetStretch(true);
  mover->SetPicture(std::make_shared<const Bitmap>(Gradient(6, 5, 0x800000)));
  std::vector<Control*> riders{mover};
  if (c.panel_on_it) {
    Label* panel = f->Add<Label>("Panel");
    panel->SetBounds(40, 84, 24, 24);
    panel->SetColor(0x008080);
    panel->SetCaption("P");
    riders.push_back(panel);
  }
  Label* beside = nullptr;
  if (c.change_beside) {
    beside = f->Add<Label>("Beside");
    beside->SetTransparent(true);
    beside->SetBounds(64, 50, 24, 64);  // touching the path, as tall as it
  }
  if (c.marked) f->SetMovingWidget(mover);
  f->Show();

  for (int move = 1; move <= 3; ++move) {
    const int paints = mover->paints;
    for (Control* r : riders) r->SetTop(r->Top() - 7);
    if (beside) beside->SetCaption(std::to_string(move));
    app_->UpdateFrames();
    const std::string step = std::string(c.name) + "-move" + std::to_string(move);
    const std::vector<Rect>& presented = platform_.LastPresented();
    const Rect place = mover->BoundsRect();
    if (!c.marked) {
      EXPECT_GT(mover->paints, paints) << step << ": drawn again";
      EXPECT_TRUE(std::any_of(presented.begin(), presented.end(),
                              [&](const Rect& r) { return r.Intersect(place) == place; }))
          << step << ": the framebuffer shows it, not an overlay";
    } else {  // kept since the first frame
      EXPECT_EQ(mover->paints, paints) << step << ": copied, not drawn";
      EXPECT_TRUE(std::none_of(presented.begin(), presented.end(),
                               [&](const Rect& r) { return r.Intersects(place); }))
          << step << ": the overlay shows it";
    }
    ExpectFresh(*f, step);
  }
}

INSTANTIATE_TEST_SUITE_P(Marks, LayerMark,
                         ::testing::Values(MarkCase{"Unmarked", false, false, false},
                                           MarkCase{"UnmarkedUnderAPanel", false, true, false},
                                           MarkCase{"MarkedUnderAPanel", true, true, false},
                                           MarkCase{"MarkedBesideAWiderChange", true, false, true}),
                         [](const ::testing::TestParamInfo<MarkCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

}  // namespace
}  // namespace ui::testing
