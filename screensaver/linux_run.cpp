#include "screensaver/linux_run.h"

#include <cerrno>
#include <cstdio>

#include "screensaver/installed_data.h"
#include "screensaver/linux_messages.h"
#include "screensaver/scene/picture_cache.h"
#include "ui/picture/picture_file.h"
#include "screensaver/told_failures.h"
#include "ui/picture/picture_error.h"

namespace tavrel {

namespace {

bool HostsConvention(const LinuxOptions& o, const ui::EnvironmentLookup& env) {
  const char* named = env("XSCREENSAVER_WINDOW");
  return o.mode == LinuxMode::kRoot || o.mode == LinuxMode::kWindowId || (named && *named);
}

std::string WindowText(uint64_t id) {
  char text[64];
  std::snprintf(text, sizeof text, "0x%llx (%llu)", static_cast<unsigned long long>(id),
                static_cast<unsigned long long>(id));
  return text;
}

}  // namespace

ui::BackendRequest BackendRequestFor(const LinuxOptions& options, const ui::EnvironmentLookup& env) {
  ui::BackendRequest request;
  request.name = options.backend;
  request.foreign_window = HostsConvention(options, env);
  return request;
}

int RunLinux(ui::Platform& platform, const LinuxOptions& o, const LinuxRunContext& context) {
  const Language language = LanguageOf(context.env);
  if (!o.data_folder.empty()) {
    // An explicit folder that is not there is a mistake on the command line,
    // told before anything is drawn rather than as missing pictures.
    if (const int error = context.folder_error(o.data_folder); error != 0) {
      const Message m = error == ENOENT    ? Message::kDataFolderMissing
                        : error == ENOTDIR ? Message::kDataFolderNotFolder
                                           : Message::kDataFolderUnreadable;
      context.tell(Text(m, language, o.data_folder));
      return 2;
    }
  }
  SceneOptions scene;
  scene.seed = o.seed;
  scene.fit_to_window = true;
  // A wake is what a tick costs most here, and a laptop's battery with it.
  scene.spare_quiet_wakes = true;
  scene.data_folder = FindDataFolder(o.data_folder, platform.ProgramFilePath(),
                                     [&](const std::string& path) { return context.folder_error(path) == 0; });

  // Pictures kept by file; a JPEG (a full-screen backdrop) kept as its bytes
  // and decoded as it is drawn, not held as four bytes a pixel.
  PictureCache pictures(context.stamp_of, [](const std::string& file) {
    return std::make_shared<const ui::Bitmap>(ui::LoadPictureFileKeptEncoded(file));
  });
  if (context.stamp_of) scene.pictures.load = [&pictures](const std::string& file) { return pictures.Get(file); };
  ToldFailures told;
  scene.pictures.building_failure_goes_on = true;
  scene.pictures.loaded = [&told](const std::string& file) { told.Loaded(file); };
  ErrorSinks errors;
  errors.fatal = context.tell;
  errors.describe = [language](const std::exception& e) { return Describe(e, language); };
  errors.worth_telling = [&told, language](const std::exception& e) {
    const auto* picture = dynamic_cast<const ui::PictureError*>(&e);
    return !picture || picture->file().empty() || told.FirstTime(picture->file(), Describe(e, language));
  };

  switch (o.mode) {
    case LinuxMode::kRoot:
    case LinuxMode::kWindowId: {
      ui::NativeHandle host = o.window_id;
      if (o.mode == LinuxMode::kRoot) {
        host = platform.DefaultHostWindow();
        if (const char* named = context.env("XSCREENSAVER_WINDOW"); named && *named) {
          const auto id = ParseWindowId(named);
          if (!id) {
            context.tell(Text(Message::kHostNotAWindowId, language, named));
            return 1;
          }
          host = *id;
        }
      }
      if (host == 0 || !platform.IsWindow(host)) {
        context.tell(host == 0 ? Text(Message::kNoHostWindow, language)
                               : Text(Message::kWindowMissing, language, WindowText(host)));
        return 1;
      }
      scene.window = SceneWindow::kHostWindow;
      scene.host = host;
      scene.input_ends_it = false;
      errors.handler = context.tell;
      break;
    }
    case LinuxMode::kOwnWindow:
      scene.window = SceneWindow::kOwnWindow;
      scene.input_ends_it = false;
      break;
    case LinuxMode::kFullScreen:
    case LinuxMode::kIdle:  // each of its savers, once the session is idle
      scene.window = SceneWindow::kFullScreen;
      scene.input_ends_it = true;
      scene.layer = ui::WindowLayer::kSaver;
      scene.monitor = 0;  // the first of every monitor, the primary
      scene.every_monitor = true;
      break;
    case LinuxMode::kBackground:
      if (!platform.HasWindowLayers()) {
        context.tell(Text(Message::kNoWindowLayers, language));
        return 1;
      }
      scene.window = SceneWindow::kFullScreen;
      scene.input_ends_it = false;
      scene.layer = ui::WindowLayer::kBackground;
      scene.monitor = 0;
      scene.every_monitor = true;
      // Nobody sees a box under the windows: errors are told, the scene goes on.
      errors.handler = context.tell;
      break;
  }
  return RunScene(platform, scene, errors);
}

}  // namespace tavrel
