// A scene window on the headless virtual screen, for the scene's tests: the
// application titled as the program titles it, a data folder of choice, and
// the window shown without running time forward.
#pragma once
#include <memory>
#include <string>

#include "screensaver/tavrel_form.h"
#include "ui/app/application.h"
#include "ui/platform/headless/headless_platform.h"

namespace tavrel::testing {

// The timer rule every scene platform of this run ticks by (scene_main.cpp).
ui::TimerRule TimerRuleUnderTest();
void SetTimerRuleUnderTest(ui::TimerRule rule);

// The repository's data folder (it holds TavrelData).
std::string RepoDataFolder();
// A fresh empty folder under the build tree for this test.
std::string ScratchFolder(const std::string& name);
// Copies the repository's TavrelData into folder/TavrelData, leaving out `skip`.
void CopyTavrelData(const std::string& folder, const std::string& skip = "");

struct SceneRun {
  explicit SceneRun(int width = 1024, int height = 768, int dpi = 96);
  ~SceneRun();

  // The folder that holds TavrelData: the program file is placed inside it.
  void SetDataFolder(const std::string& folder);
  // Builds and shows the window (the show's events run; no tick yet).
  TTavrelForm& Start(SceneOptions options = {});
  bool Ended() const { return app->Terminated(); }
  ui::Bitmap Frame() const { return platform.Capture(form->Handle()); }
  // Saves the frame under the build tree's failure folder; returns its path.
  std::string SaveFrame(const std::string& name) const;

  ui::HeadlessPlatform platform;
  std::unique_ptr<ui::Application> app;
  TTavrelForm* form = nullptr;
};

// A seed whose reset stands the car on `floor`.
uint64_t SeedForFloor(int floor);

}  // namespace tavrel::testing
