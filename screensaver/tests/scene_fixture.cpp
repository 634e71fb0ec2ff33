#include "screensaver/tests/scene_fixture.h"

#include <filesystem>

#include "screensaver/simulation/random_source.h"

namespace tavrel::testing {

namespace fs = std::filesystem;

std::string RepoDataFolder() { return std::string(TAVREL_SOURCE_DIR) + "/data"; }

namespace {
ui::TimerRule g_timer_rule = ui::TimerRule::kSharedWakes;
}  // namespace

std::string ScratchFolder(const std::string& name) {
  // Each timer rule's run has its own: CTest may run the two side by side.
  const char* rule = g_timer_rule == ui::TimerRule::kSharedWakes ? "shared-wakes" : "windows-timers";
  const fs::path dir = fs::path(TAVREL_SCENE_SCRATCH_DIR) / rule / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

void CopyTavrelData(const std::string& folder, const std::string& skip) {
  const fs::path to = fs::path(folder) / "TavrelData";
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(fs::path(RepoDataFolder()) / "TavrelData"))
    if (entry.path().filename() != skip) fs::copy_file(entry.path(), to / entry.path().filename());
}

ui::TimerRule TimerRuleUnderTest() { return g_timer_rule; }
void SetTimerRuleUnderTest(ui::TimerRule rule) { g_timer_rule = rule; }

SceneRun::SceneRun(int width, int height, int dpi) : platform(width, height, dpi) {
  platform.SetTimerRule(g_timer_rule);
  app = std::make_unique<ui::Application>(platform);
  app->SetTitle("タブレル");
  SetDataFolder(RepoDataFolder());
}

SceneRun::~SceneRun() { app.reset(); }

void SceneRun::SetDataFolder(const std::string& folder) { platform.SetProgramFilePath(folder + "/タブレル.scr"); }

TTavrelForm& SceneRun::Start(SceneOptions options) {
  form = app->CreateForm<TTavrelForm>(options);
  platform.SetRunLimit(platform.Now());
  app->Run();
  platform.SetRunLimit(INT64_MAX);
  return *form;
}

std::string SceneRun::SaveFrame(const std::string& name) const {
  const fs::path dir(TAVREL_SCENE_FAILURE_DIR);
  fs::create_directories(dir);
  const std::string path = (dir / (name + ".png")).string();
  platform.SavePng(form->Handle(), path);
  return path;
}

uint64_t SeedForFloor(int floor) {
  for (uint64_t seed = 1;; ++seed)
    if (Pcg32Random(seed).Random(kFloors) == floor) return seed;
}

}  // namespace tavrel::testing
