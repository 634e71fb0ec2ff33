// Stand-in entry of tavrel on Wayland until the native run picks backends:
// -window (default), -fullscreen, -background; --data, --seed.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "screensaver/installed_data.h"
#include "screensaver/run.h"
#include "ui/app/application.h"
#include "screensaver/x11_command_line.h"
#include "ui/platform/wayland/wayland_platform.h"

namespace {

void Tell(const std::string& text) { std::fprintf(stderr, "tavrel: %s\n", text.c_str()); }

// One scene per output, in one application; the end of any ends them all.
int RunOnEveryOutput(ui::WaylandPlatform& platform, ui::WaylandCover cover, const tavrel::SceneOptions& scene,
                     const tavrel::ErrorSinks& errors) {
  ui::Application app(platform);
  try {
    app.SetTitle("タブレル");
    if (errors.handler)
      app.OnException = [&errors](const std::exception& e) { errors.handler(std::string(e.what()) + "."); };
    std::vector<tavrel::TTavrelForm*> forms;
    const size_t count = std::max<size_t>(1, platform.Monitors().size());
    for (size_t i = 0; i < count; ++i) {
      platform.CoverMonitor(i, cover);
      forms.push_back(app.CreateForm<tavrel::TTavrelForm>(scene));
      if (cover == ui::WaylandCover::kSaver && !platform.HasLayerShell()) break;
    }
    for (tavrel::TTavrelForm* form : forms) form->Show();
    platform.RunModalLoop([&] {
      return app.Terminated() || std::any_of(forms.begin(), forms.end(), [](auto* f) { return !f->Visible(); });
    });
  } catch (const std::exception& e) {
    if (!errors.fatal) throw;
    errors.fatal(std::string(e.what()) + ".");
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool background = false;
  std::erase_if(args, [&](const std::string& a) {
    const bool b = a == "-background" || a == "--background";
    background |= b;
    return b;
  });
  const tavrel::X11CommandLine line = tavrel::ParseX11CommandLine(args);
  if (!line.error.empty()) {
    Tell(line.error);
    return 2;
  }
  try {
    ui::WaylandPlatform platform(!background);
    platform.QuitOnSignals();
    tavrel::SceneOptions scene;
    scene.seed = line.options.seed;
    scene.data_folder =
        tavrel::FindDataFolder(line.options.data_folder, platform.ProgramFilePath(), tavrel::IsFolder);
    tavrel::ErrorSinks errors;
    errors.fatal = Tell;
    if (background) {
      scene.window = tavrel::SceneWindow::kFullScreen;
      scene.input_ends_it = false;
      errors.handler = Tell;
      return RunOnEveryOutput(platform, ui::WaylandCover::kBackground, scene, errors);
    } else if (line.options.mode == tavrel::X11Mode::kFullScreen) {
      scene.window = tavrel::SceneWindow::kFullScreen;
      scene.input_ends_it = true;
      return RunOnEveryOutput(platform, ui::WaylandCover::kSaver, scene, errors);
    } else {
      scene.window = tavrel::SceneWindow::kOwnWindow;
      scene.input_ends_it = false;
    }
    return tavrel::RunScene(platform, scene, errors);
  } catch (const std::exception& e) {
    Tell(e.what());
    return 1;
  }
}
