// The steady cost of the running scene at 1920 x 1080 on the headless
// backend: 100 ms of a busy scene as the message loop delivers it (a car
// tick, every 30th time an arrivals wave with its person pictures read from
// the data folder; the mirror into the widgets and the frame of what
// changed), with the presented pixels and presents per tick as counters;
// and what a backdrop costs the first time the scene switch reads its file
// (the check all through, then the decode as it is drawn).
#include <benchmark/benchmark.h>

#include <memory>

#include "screensaver/tavrel_form.h"
#include "ui/app/application.h"
#include "ui/picture/picture_file.h"
#include "ui/platform/headless/headless_platform.h"

namespace {

struct Scene {
  Scene() : platform(1920, 1080, 96) {
    platform.SetProgramFilePath(std::string(TAVREL_SOURCE_DIR) + "/data/tavrel-bench");
    platform.SetClock(12, 0, 0);
    app = std::make_unique<ui::Application>(platform);
    app->SetTitle("タブレル");
    form = app->CreateForm<tavrel::TTavrelForm>(tavrel::SceneOptions{11});
    platform.SetRunLimit(0);
    app->Run();
    platform.SetRunLimit(INT64_MAX);
    platform.AdvanceBy(20'000);  // passengers on the floors
    platform.ResetPresentStats();
  }
  ui::HeadlessPlatform platform;
  std::unique_ptr<ui::Application> app;
  tavrel::TTavrelForm* form = nullptr;
};

void BM_RunningScene100ms(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.platform.AdvanceBy(100);  // both timers, as the loop delivers them
  state.counters["px/tick"] = benchmark::Counter(static_cast<double>(scene.platform.PresentedArea()) /
                                                 static_cast<double>(state.iterations()));
  state.counters["presents/tick"] = benchmark::Counter(static_cast<double>(scene.platform.PresentCount()) /
                                                       static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RunningScene100ms);

// A shipped backdrop (1280 x 960) kept as its file's bytes: the check that
// reads it all through when the file is first read.
void BM_BackdropCheckedWhenFirstRead(benchmark::State& state) {
  const std::string file = std::string(TAVREL_SOURCE_DIR) + "/data/TavrelData/Billding" +
                           std::to_string(state.range(0)) + ".jpg";
  for (auto _ : state) benchmark::DoNotOptimize(ui::LoadPictureFileKeptEncoded(file));
}
BENCHMARK(BM_BackdropCheckedWhenFirstRead)->ArgName("scene")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
