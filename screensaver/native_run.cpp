#include "screensaver/native_run.h"

#include <cstdio>

#include "screensaver/installed_data.h"

namespace tavrel {

namespace {

bool HostsConvention(const NativeOptions& o, const ui::EnvironmentLookup& env) {
  const char* named = env("XSCREENSAVER_WINDOW");
  return o.mode == NativeMode::kRoot || o.mode == NativeMode::kWindowId || (named && *named);
}

std::string WindowText(uint64_t id) {
  char text[64];
  std::snprintf(text, sizeof text, "0x%llx (%llu)", static_cast<unsigned long long>(id),
                static_cast<unsigned long long>(id));
  return text;
}

}  // namespace

ui::BackendRequest BackendRequestFor(const NativeOptions& options, const ui::EnvironmentLookup& env) {
  ui::BackendRequest request;
  request.name = options.backend;
  request.foreign_window = HostsConvention(options, env);
  return request;
}

int RunNative(ui::Platform& platform, const NativeOptions& o, const NativeRunContext& context) {
  SceneOptions scene;
  scene.seed = o.seed;
  scene.data_folder = FindDataFolder(o.data_folder, platform.ProgramFilePath(), context.is_folder);
  ErrorSinks errors;
  errors.fatal = context.tell;

  switch (o.mode) {
    case NativeMode::kRoot:
    case NativeMode::kWindowId: {
      ui::NativeHandle host = o.window_id;
      if (o.mode == NativeMode::kRoot) {
        host = platform.DefaultHostWindow();
        if (const char* named = context.env("XSCREENSAVER_WINDOW"); named && *named) {
          const auto id = ParseWindowId(named);
          if (!id) {
            context.tell(std::string("XSCREENSAVER_WINDOW '") + named + "' is not a window id");
            return 1;
          }
          host = *id;
        }
      }
      if (host == 0 || !platform.IsWindow(host)) {
        context.tell(host == 0 ? std::string("this display has no window to draw into")
                               : "window " + WindowText(host) + " does not exist");
        return 1;
      }
      scene.window = SceneWindow::kHostWindow;
      scene.host = host;
      scene.input_ends_it = false;
      errors.handler = context.tell;
      break;
    }
    case NativeMode::kOwnWindow:
      scene.window = SceneWindow::kOwnWindow;
      scene.input_ends_it = false;
      break;
    case NativeMode::kFullScreen:
      scene.window = SceneWindow::kFullScreen;
      scene.input_ends_it = true;
      scene.layer = ui::WindowLayer::kSaver;
      // Where the desktop has layers no host makes the saver's windows: it
      // covers every monitor itself, as hosts run one saver per screen.
      if (platform.HasWindowLayers()) return RunSceneOnEveryMonitor(platform, scene, errors);
      break;
    case NativeMode::kBackground:
      if (!platform.HasWindowLayers()) {
        context.tell("-background needs a desktop with layers under its windows (a Wayland compositor "
                     "with the layer shell)");
        return 1;
      }
      scene.window = SceneWindow::kFullScreen;
      scene.input_ends_it = false;
      scene.layer = ui::WindowLayer::kBackground;
      // Nobody sees a box under the windows: errors are told, the scene goes on.
      errors.handler = context.tell;
      return RunSceneOnEveryMonitor(platform, scene, errors);
  }
  return RunScene(platform, scene, errors);
}

}  // namespace tavrel
