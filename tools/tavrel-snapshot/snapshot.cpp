#include "tools/tavrel-snapshot/snapshot.h"

#include <algorithm>

#include "screensaver/tavrel_form.h"
#include "ui/app/application.h"
#include "ui/platform/headless/headless_platform.h"

namespace tavrel {

Snapshot RenderScene(const SnapshotRequest& request) {
  ui::HeadlessPlatform platform(request.width, request.height, request.dpi);
  platform.SetPixelScale(ui::PixelScale::FromFactor(request.scale));
  platform.SetClock(request.clock_seconds / 3600, request.clock_seconds / 60 % 60, request.clock_seconds % 60);
  // The scene looks for TavrelData beside its program file.
  platform.SetProgramFilePath(request.data_folder + "/tavrel-snapshot");
  Snapshot out;
  {
    ui::Application app(platform);
    app.SetTitle("タブレル");
    TTavrelForm* form = app.CreateForm<TTavrelForm>(SceneOptions{request.seed});
    platform.SetRunLimit(platform.Now() + request.run_ms);
    app.Run();
    out.frame = platform.Capture(form->Handle());
    const Simulation& sim = form->sim;
    for (int f = 0; f < kFloors; ++f) {
      out.counts.lit_calls += (sim.UpCall[f] ? 1 : 0) + (sim.DownCall[f] ? 1 : 0);
      out.counts.full_lamps += sim.FullLamp[f] ? 1 : 0;
      for (int s = 0; s < kSlotsPerFloor; ++s) out.counts.persons += sim.HitoImg[f][s].visible ? 1 : 0;
    }
    out.counts.riders = sim.KyakuCount;
  }
  for (const auto& box : platform.MessageBoxes()) out.message_boxes.push_back(box.text);
  return out;
}

ui::Bitmap Shrink(const ui::Bitmap& picture, int width, int height) {
  ui::Bitmap out;
  out.width = width;
  out.height = height;
  out.pixels.resize(ui::PixelCount(width, height));
  for (int y = 0; y < height; ++y) {
    const int y0 = y * picture.height / height, y1 = std::max(y0 + 1, (y + 1) * picture.height / height);
    for (int x = 0; x < width; ++x) {
      const int x0 = x * picture.width / width, x1 = std::max(x0 + 1, (x + 1) * picture.width / width);
      uint64_t r = 0, g = 0, b = 0, n = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const uint32_t p = picture.At(sx, sy);
          r += p >> 16 & 0xFF;
          g += p >> 8 & 0xFF;
          b += p & 0xFF;
          ++n;
        }
      out.At(x, y) = ui::Rgb(static_cast<uint8_t>((r + n / 2) / n), static_cast<uint8_t>((g + n / 2) / n),
                             static_cast<uint8_t>((b + n / 2) / n));
    }
  }
  return out;
}

}  // namespace tavrel
