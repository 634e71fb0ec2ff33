// Cost of the compositor at 1920 x 1080 on a scene-like form: a full frame,
// and the frame of one car tick (the car and the ten widgets riding on it moved
// by seven pixels). Not part of the test suite; run by hand.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ui/app/application.h"
#include "ui/platform/headless/headless_platform.h"
#include "ui/tests/fake_text.h"
#include "ui/widgets/image.h"
#include "ui/widgets/label.h"

namespace {

ui::Bitmap Noise(int w, int h, uint32_t seed) {
  ui::Bitmap b;
  b.width = w;
  b.height = h;
  b.pixels.resize(ui::PixelCount(w, h));
  for (auto& p : b.pixels) {
    // The arithmetic wraps modulo 2^32, so a given seed yields the same picture in every run. The
    // shift drops the low bits and leaves the top byte zero.
    seed = seed * 1664525u + 1013904223u;
    p = seed >> 8;
  }
  return b;
}

// Black margins and every ninth row leave at most 10 x 44 = 440 of the 900 pixels to draw, so
// masked drawing has both gaps and runs to handle.
ui::Bitmap Person() {
  ui::Bitmap b = Noise(18, 50, 7);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 18; ++x)
      if (x < 4 || x > 13 || y % 9 == 0) b.At(x, y) = 0;  // the background, bottom-left black
  b.At(0, 49) = 0;
  return b;
}

class SceneLike : public ui::Form {
 public:
  explicit SceneLike(ui::Application& app) : Form(app, "TavrelForm", "TTavrelForm") {
    SetBorderStyle(ui::BorderStyle::kNone);
    SetBounds(0, 0, 1920, 1080);
    auto picture = [this](const char* name, int l, int t, int w, int h, ui::Bitmap pic, bool transparent) {
      ui::Image* img = Add<ui::Image>(name);
      img->SetBounds(l, t, w, h);
      img->SetStretch(true);
      img->SetTransparent(transparent);
      img->SetPicture(std::move(pic));
      return img;
    };
    auto label = [this](const char* caption, int l, int t, int w, int h, bool enabled) {
      ui::Label* lbl = Add<ui::Label>("Lbl");
      lbl->SetAutoSize(false);
      lbl->SetBounds(l, t, w, h);
      lbl->SetFont({{"ＭＳ Ｐゴシック", 16, true}, 0xFF0000});
      lbl->SetCaption(caption);
      lbl->SetEnabled(enabled);
      return lbl;
    };
    picture("ImgBillding", 0, 0, 1920, 1080, Noise(733, 550, 1), false);
    // This picture reaches down to 391 + 717 = 1108, past the form's 1080 rows, so clipping at the
    // bottom edge is part of the measured work.
    picture("ImgHaikei", 679, 391, 562, 717, Noise(400, 510, 2), false);
    car_ = picture("ImgElv", 711, 600, 134, 98, Noise(95, 70, 3), false);
    SetMovingWidget(car_);
    for (int i = 0; i < 6; ++i) {
      // Only the third of the six is enabled, so plain and engraved text both count in the cost.
      panel_.push_back(label("B", 725 + 12 * i, 607, 11, 16, i == 2));
      label("満員", 886, 460 + 112 * i, 42, 20, false);
    }
    panel_.push_back(label("0人", 806, 650, 30, 41, true));
    panel_.push_back(label("満員", 719, 670, 40, 20, false));
    for (int i = 0; i < 10; ++i) {
      auto* btn = Add<ui::BitBtn>("Call");
      btn->SetBounds(859, 420 + 60 * i, 25, 25);
      btn->SetCaption(i % 2 ? "↓" : "↑");
      btn->SetEnabled(i % 3 == 0);
    }
    for (int i = 0; i < 2; ++i) {
      auto* btn = Add<ui::BitBtn>("Car");
      btn->SetBounds(716 + 28 * i, 625, 25, 25);
      btn->SetCaption(i ? "↓" : "↑");
      panel_.push_back(btn);
    }
    // Two rows of ten, with tops at 430 and 654; the figures are 25 wide and 30 apart, so they do
    // not overlap each other.
    for (int i = 0; i < 20; ++i)
      picture("Hito", 900 + 30 * (i % 10), 430 + 112 * (i / 10) * 2, 25, 70, Person(), true);
  }
  // One car tick: the car and everything on it moved by seven pixels.
  void Tick() {
    // The sign flips before the move: the car goes from 600 to 607 and back, so any number of
    // iterations stays in place and repaints the same area.
    step_ = -step_;
    car_->SetTop(car_->Top() + step_);
    for (ui::Control* c : panel_) c->SetTop(c->Top() + step_);
  }

 private:
  ui::Image* car_;
  // The widgets riding on the car: eight labels and two buttons, which Tick must move by the same
  // step as car_.
  std::vector<ui::Control*> panel_;
  int step_ = -7;
};

// The platform is declared before the application that is given a reference to it, so it is built
// first and destroyed last.
struct Scene {
  ui::HeadlessPlatform platform{1920, 1080, 96};
  std::unique_ptr<ui::Application> app;
  SceneLike* form = nullptr;
  Scene() {
    platform.SetTextRasterizer(ui::testing::CreateBlockTextRasterizer());
    app = std::make_unique<ui::Application>(platform);
    form = app->CreateForm<SceneLike>();
    form->Show();  // the first frame prepares every scaled picture and text
  }
};

void BM_FullFrame(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    // Nothing else changes between iterations, so this is what gives UpdateFrames a frame to
    // compose.
    scene.form->Invalidate();
    scene.app->UpdateFrames();
  }
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond);

void BM_CarTickFrame(benchmark::State& state) {
  Scene scene;
  // Drops the area presented by the first full frame, which would otherwise be spread over the
  // average below.
  scene.platform.ResetPresentStats();
  for (auto _ : state) {
    scene.form->Tick();
    scene.app->UpdateFrames();
  }
  // As a yardstick, the car's old and new places together cover 134 x (98 + 7) = 14,070 pixels,
  // and the ten widgets lie inside them.
  state.counters["pixels_per_frame"] =
      benchmark::Counter(static_cast<double>(scene.platform.PresentedArea()) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CarTickFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
