// The native Linux program tavrel on X11: parses its command line in the
// conventions of X screensaver hosts and runs the scene on the X11 backend.
// In a window handed over by a host (-root, -window-id) the host owns the
// input and the end: errors go to stderr and SIGTERM, SIGINT or SIGHUP end the
// program with 0. Exit codes: 0 normal end, 1 an error that ends it, 2 a bad
// command line.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "screensaver/installed_data.h"
#include "screensaver/run.h"
#include "screensaver/x11_command_line.h"
#include "ui/platform/x11/x11_platform.h"

namespace {

void Tell(const std::string& text) { std::fprintf(stderr, "tavrel: %s\n", text.c_str()); }

int Run(const tavrel::X11Options& o) {
  ui::X11Platform platform;
  platform.QuitOnSignals();

  tavrel::SceneOptions scene;
  scene.seed = o.seed;
  scene.data_folder = tavrel::FindDataFolder(o.data_folder, platform.ProgramFilePath(), tavrel::IsFolder);
  tavrel::ErrorSinks errors;
  errors.fatal = Tell;

  switch (o.mode) {
    case tavrel::X11Mode::kRoot:
    case tavrel::X11Mode::kWindowId: {
      ui::NativeHandle host = o.window_id;
      if (o.mode == tavrel::X11Mode::kRoot) {
        host = platform.RootWindowHandle();
        if (const char* env = std::getenv("XSCREENSAVER_WINDOW"); env && *env) {
          const auto id = tavrel::ParseWindowId(env);
          if (!id) {
            Tell(std::string("XSCREENSAVER_WINDOW '") + env + "' is not a window id");
            return 1;
          }
          host = *id;
        }
      }
      if (!platform.IsWindow(host)) {
        char text[96];
        std::snprintf(text, sizeof text, "window 0x%lx (%lu) does not exist", static_cast<unsigned long>(host),
                      static_cast<unsigned long>(host));
        Tell(text);
        return 1;
      }
      scene.window = tavrel::SceneWindow::kHostWindow;
      scene.host = host;
      scene.input_ends_it = false;
      errors.handler = Tell;
      break;
    }
    case tavrel::X11Mode::kOwnWindow:
      scene.window = tavrel::SceneWindow::kOwnWindow;
      scene.input_ends_it = false;
      break;
    case tavrel::X11Mode::kFullScreen:
      scene.window = tavrel::SceneWindow::kFullScreen;
      scene.input_ends_it = true;
      break;
  }
  return tavrel::RunScene(platform, scene, errors);
}

}  // namespace

int main(int argc, char** argv) {
  const tavrel::X11CommandLine line = tavrel::ParseX11CommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!line.error.empty()) {
    Tell(line.error);
    std::fputs(tavrel::kX11Usage, stderr);
    return 2;
  }
  if (line.options.help) {
    std::fputs(tavrel::kX11Usage, stdout);
    return 0;
  }
  if (line.options.version) {
    std::printf("tavrel %s\n", tavrel::kVersion);
    return 0;
  }
  try {
    return Run(line.options);
  } catch (const std::exception& e) {
    Tell(e.what());
    return 1;
  }
}
