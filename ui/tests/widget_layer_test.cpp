// A small opaque widget moving over a backdrop (the car) is copied from a
// picture of itself and what lies on it while none of that changes, or shown
// as the window's overlay where the window keeps one. Each case changes one
// thing the copy depends on, composed while the car stands, and after the
// moves around it what the window shows must equal the scene composed afresh.
#include <gtest/gtest.h>

#include <functional>
#include <string>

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

class Layer : public WidgetTest, public ::testing::WithParamInterface<LayerCase> {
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
    f->Show();
    return s;
  }
  // Moves the car and what rides on it up by `dy` and composes the change.
  void Move(Scene& s, int dy) {
    for (Control* c : {static_cast<Control*>(s.car), static_cast<Control*>(s.count), static_cast<Control*>(s.lamp)})
      c->SetTop(c->Top() - dy);
    app_->UpdateFrames();
  }
  void ExpectFresh(Scene& s, const std::string& name) {
    const Bitmap moved = Frame(*s.form);
    s.form->Invalidate();
    app_->UpdateFrames();
    ExpectSamePixels(moved, Frame(*s.form), name);
  }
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

}  // namespace
}  // namespace ui::testing
