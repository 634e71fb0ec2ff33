// Mouse routing: the topmost visible and enabled widget under the pointer gets
// the event in its own coordinates; buttons lie above every drawn widget;
// hidden and disabled widgets pass the event on; a widget without a handler
// swallows it; where nothing is, the form gets it in client coordinates.
#include <gtest/gtest.h>

#include "ui/tests/widget_fixture.h"
#include "ui/widgets/image.h"
#include "ui/widgets/label.h"

namespace ui::testing {
namespace {

struct Hit {
  std::string who;
  int x = 0, y = 0;
  bool operator==(const Hit&) const = default;
};

// A picture over the whole form, a smaller picture over it, a label and a
// button; everything records the events it gets.
class RoutingForm : public PlainForm {
 public:
  explicit RoutingForm(Application& app) : PlainForm(app, 100, 80) {
    auto record = [this](Component& s, MouseButton, ShiftState, int x, int y) { hits.push_back({s.Name(), x, y}); };
    auto record_move = [this](Component& s, ShiftState, int x, int y) { hits.push_back({s.Name() + "/move", x, y}); };
    OnMouseDown = record;
    OnMouseMove = record_move;
    Back = Add<Image>("Back");
    Back->SetBounds(0, 0, 60, 60);
    Back->OnMouseDown = record;
    Back->OnMouseMove = record_move;
    Front = Add<Image>("Front");
    Front->SetBounds(30, 30, 20, 20);
    Front->OnMouseDown = record;
    Mute = Add<Label>("Mute");  // no handler: swallows
    Mute->SetAutoSize(false);
    Mute->SetBounds(5, 40, 10, 10);
    Btn = Add<BitBtn>("Btn");
    Btn->SetBounds(10, 10, 20, 20);
    Btn->OnClick = [this](Component&) { hits.push_back({"Btn/click", 0, 0}); };
    // Created after the button, yet below it.
    Over = Add<Image>("Over");
    Over->SetBounds(15, 15, 10, 10);
    Over->OnMouseDown = record;
  }
  Image *Back, *Front, *Over;
  Label* Mute;
  BitBtn* Btn;
  std::vector<Hit> hits;
};

class Routing : public WidgetTest {
 protected:
  void SetUp() override {
    form_ = app_->CreateForm<RoutingForm>();
    form_->Show();
  }
  RoutingForm* form_ = nullptr;
};

TEST_F(Routing, ClickGoesToTheTopmostLiveWidgetInItsOwnCoordinates) {
  struct Case {
    const char* what;
    std::function<void(RoutingForm&)> setup;
    int x, y;
    std::vector<Hit> expected;
  };
  const std::vector<Case> cases = {
      {"nothing there: the form, client coordinates", nullptr, 80, 70, {{"TestForm", 80, 70}}},
      {"the back picture", nullptr, 3, 4, {{"Back", 3, 4}}},
      {"a later picture lies on top", nullptr, 35, 36, {{"Front", 5, 6}}},
      {"a lit button swallows a click meant for the picture below", nullptr, 12, 12, {{"Btn/click", 0, 0}}},
      {"a lit button lies above a picture created after it", nullptr, 16, 16, {{"Btn/click", 0, 0}}},
      {"a disabled button passes the click through", [](RoutingForm& f) { f.Btn->SetEnabled(false); }, 12, 13,
       {{"Back", 12, 13}}},
      {"a disabled button over a later picture passes to it", [](RoutingForm& f) { f.Btn->SetEnabled(false); },
       16, 17, {{"Over", 1, 2}}},
      {"a hidden button passes the click through", [](RoutingForm& f) { f.Btn->SetVisible(false); }, 12, 13,
       {{"Back", 12, 13}}},
      {"a label without a handler swallows the click", nullptr, 6, 41, {}},
      {"a hidden label passes it on", [](RoutingForm& f) { f.Mute->SetVisible(false); }, 6, 41, {{"Back", 6, 41}}},
      {"a disabled label passes it on", [](RoutingForm& f) { f.Mute->SetEnabled(false); }, 6, 41, {{"Back", 6, 41}}},
      {"a disabled picture passes it to the form", [](RoutingForm& f) { f.Back->SetEnabled(false); }, 3, 4,
       {{"TestForm", 3, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form_->Btn->SetEnabled(true);
    form_->Btn->SetVisible(true);
    form_->Mute->SetVisible(true);
    form_->Mute->SetEnabled(true);
    form_->Back->SetEnabled(true);
    if (c.setup) c.setup(*form_);
    form_->hits.clear();
    platform_.Click(c.x, c.y);
    EXPECT_EQ(form_->hits, c.expected);
  }
}

TEST_F(Routing, MovesFollowTheSameRules) {
  platform_.MoveMouse(7, 8);
  platform_.MoveMouse(36, 37);  // Front has no move handler: swallowed
  platform_.MoveMouse(90, 5);
  form_->Back->SetVisible(false);
  platform_.MoveMouse(7, 8);
  EXPECT_EQ(form_->hits, (std::vector<Hit>{{"Back/move", 7, 8}, {"TestForm/move", 90, 5}, {"TestForm/move", 7, 8}}));
}

TEST_F(Routing, AButtonClicksOnlyWhenReleasedOverItself) {
  platform_.MouseDown(12, 12);
  platform_.MouseUp(50, 70);
  EXPECT_TRUE(form_->hits.empty());
  platform_.MouseDown(12, 12, MouseButton::kRight);
  platform_.MouseUp(12, 12, MouseButton::kRight);
  EXPECT_TRUE(form_->hits.empty()) << "only the left button presses a button";
}

}  // namespace
}  // namespace ui::testing
