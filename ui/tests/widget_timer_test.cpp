// Timers on the form's window: ticks in order of falling due, one handler at a
// time, a tick that fell due during a slow handler handled once after it, no
// catch-up of the ticks missed meanwhile, and the grid kept after it.
#include <gtest/gtest.h>

#include "ui/expect.h"
#include "ui/tests/widget_fixture.h"

namespace ui::testing {
namespace {

class Timers : public WidgetTest {
 protected:
  void SetUp() override { form_ = app_->CreateForm<PlainForm>(); }
  Timer* Add(const std::string& name, int interval, std::function<void()> extra = nullptr) {
    Timer* t = form_->AddTimer(name);
    t->SetInterval(interval);
    t->SetOnTimer([this, name, extra](Component&) {
      log_.push_back(name + "@" + std::to_string(platform_.Now()));
      if (extra) extra();
    });
    return t;
  }
  PlainForm* form_ = nullptr;
  std::vector<std::string> log_;
};

TEST_F(Timers, TicksComeInTheOrderTheyFallDue) {
  Add("A", 100);
  Add("B", 250);
  platform_.AdvanceBy(500);
  EXPECT_EQ(log_, (std::vector<std::string>{"A@100", "A@200", "B@250", "A@300", "A@400", "A@500", "B@500"}));
}

TEST_F(Timers, ASlowHandlerGetsOneLateTickAndNoCatchUpThenTheGridAgain) {
  bool slow = true;
  Add("Elv", 100, [&] {
    if (slow) platform_.Spend(350);  // busy until 450: ticks at 200, 300, 400 fall due meanwhile
    slow = false;
  });
  platform_.AdvanceBy(700);
  EXPECT_EQ(log_, (std::vector<std::string>{"Elv@100", "Elv@450", "Elv@500", "Elv@600", "Elv@700"}));
}

TEST_F(Timers, EnablingAndIntervalsRestartThePeriodOnlyWhenTheyChange) {
  Timer* t = Add("T", 100);
  platform_.AdvanceBy(150);
  t->SetEnabled(true);  // already enabled: the period runs on
  t->SetInterval(100);
  platform_.AdvanceBy(50);
  EXPECT_EQ(log_, (std::vector<std::string>{"T@100", "T@200"}));
  t->SetEnabled(false);
  platform_.AdvanceBy(500);
  EXPECT_EQ(log_.size(), 2u) << "a disabled timer does not tick";
  t->SetEnabled(true);  // at 700: next tick at 800
  platform_.AdvanceBy(150);
  t->SetInterval(3000);  // at 850: next tick at 3850
  platform_.AdvanceBy(3000);
  EXPECT_EQ(log_, (std::vector<std::string>{"T@100", "T@200", "T@800", "T@3850"}));
}

TEST_F(Timers, TimersOfAFormWithoutAWindowWaitForIt) {
  PlainForm* second = app_->CreateForm<PlainForm>();  // not the main form: no window yet
  Timer* t = second->AddTimer("Late");
  t->SetInterval(100);
  t->SetOnTimer([&](Component&) { log_.push_back("Late@" + std::to_string(platform_.Now())); });
  platform_.AdvanceBy(300);
  EXPECT_TRUE(log_.empty());
  second->Show();
  platform_.AdvanceBy(100);
  EXPECT_EQ(log_, (std::vector<std::string>{"Late@400"}));
}

// A tick for an id that no AddTimer handed out is a bug: a debug build stops
// there with file and line; a release build says so on stderr and ignores it.
class MisuseStopsSetting {
 public:
  explicit MisuseStopsSetting(bool stops) : saved_(MisuseStops()) { SetMisuseStops(stops); }
  ~MisuseStopsSetting() { SetMisuseStops(saved_); }
  MisuseStopsSetting(const MisuseStopsSetting&) = delete;
  MisuseStopsSetting& operator=(const MisuseStopsSetting&) = delete;

 private:
  bool saved_;
};

// A WebAssembly build under node cannot fork for a death test; it runs the case empty.
TEST_F(Timers, AnUnknownTimerIdStopsADebugBuildWithFileAndLine) {
  Add("Timer1", 100);
  const MisuseStopsSetting debug(true);
  EXPECT_DEATH_IF_SUPPORTED(platform_.SendTimer(form_->Handle(), 2), "form\\.cpp:[0-9]+: expected: timer_id >= 1");
}

TEST_F(Timers, AnUnknownTimerIdIsIgnoredByAReleaseBuild) {
  Add("Timer1", 100);
  const MisuseStopsSetting release(false);
  platform_.SendTimer(form_->Handle(), 0);
  platform_.SendTimer(form_->Handle(), 2);
  platform_.SendTimer(form_->Handle(), 1);
  EXPECT_EQ(log_, (std::vector<std::string>{"Timer1@0"}));
  EXPECT_TRUE(platform_.MessageBoxes().empty());
}

}  // namespace
}  // namespace ui::testing
