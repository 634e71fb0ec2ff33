#include "screensaver/run.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ui/app/application.h"
#include "ui/app/full_stop.h"
#include "ui/app/run_time_error.h"

namespace tavrel {

namespace {

constexpr const char kTitle[] = "タブレル";

std::string Told(const ErrorSinks& errors, const std::exception& e) {
  return errors.describe ? errors.describe(e) : std::string(e.what()) + ".";
}

int EndOnError(ui::Platform& platform, const ErrorSinks& errors, const std::exception& e) {
  if (!errors.fatal) return ui::ReportRunTimeError(platform, ui::ErrorClassName(e), e.what());
  errors.fatal(Told(errors, e));
  return 1;
}

void RouteHandlerErrors(ui::Application& app, const ErrorSinks& errors) {
  if (!errors.handler && !errors.describe && !errors.worth_telling) return;  // the application's own box
  app.OnException = [&app, &errors](const std::exception& e) {
    if (errors.worth_telling && !errors.worth_telling(e)) return;
    if (errors.handler)
      errors.handler(Told(errors, e));
    else
      app.ReportInBox(errors.describe ? errors.describe(e) : ui::WithFullStop(e.what()));
  };
}

// The scenes of a full-screen run on every monitor, one for each monitor
// Monitors() tells, kept so while monitors come and go: one that came gets a
// scene laid out for it, one that went loses its own, one that changed (its
// place, its size, its DPI or scale) or whose window the desktop took away
// gets a new one laid out for it; every other scene goes on untouched. The first scene made is the main form; when
// it goes, the earliest left takes its part.
class ScenePerMonitor {
 public:
  ScenePerMonitor(ui::Application& app, const SceneOptions& options) : app_(app), options_(options) {
    const std::vector<ui::MonitorInfo> monitors = app.GetPlatform().Monitors();
    const size_t count = std::max<size_t>(1, monitors.size());
    for (size_t i = 0; i < count; ++i)
      scenes_.push_back({i < monitors.size() ? monitors[i] : ui::MonitorInfo{}, Make(i)});
  }

  // Shows the scenes but the main form, which the application's run shows.
  void ShowOthers() const {
    for (const Scene& scene : scenes_)
      if (scene.form != app_.MainForm()) scene.form->Show();
  }

  // Brings the scenes in line with the monitors as they are now.
  void Follow() {
    const std::vector<ui::MonitorInfo> monitors = app_.GetPlatform().Monitors();
    if (monitors.empty()) return;  // nothing to show on: the scenes wait
    std::vector<bool> covered(monitors.size(), false);
    std::vector<Scene> kept, gone;
    for (const Scene& scene : scenes_) {
      size_t i = 0;
      while (i < monitors.size() && (covered[i] || !(monitors[i] == scene.monitor))) ++i;
      // A window the desktop took away (its output closing it) shows nothing
      // more: its monitor, where still there, gets a new one.
      const bool taken_away = scene.form->Native() && !scene.form->Handle();
      if (i < monitors.size() && !taken_away) {
        covered[i] = true;
        kept.push_back(scene);
      } else {
        gone.push_back(scene);
      }
    }
    // The new ones first, so that the run always has a scene to go on with.
    for (size_t i = 0; i < monitors.size(); ++i) {
      if (covered[i]) continue;
      TTavrelForm* form = Make(i);
      kept.push_back({monitors[i], form});
      form->Show();
    }
    scenes_ = std::move(kept);
    for (const Scene& scene : gone) {
      // Its show hid the pointer once for it.
      if (scene.form->Visible()) app_.GetPlatform().ShowCursor(true);
      app_.DestroyForm(scene.form);
    }
  }

 private:
  struct Scene {
    ui::MonitorInfo monitor;
    TTavrelForm* form;
  };

  // A scene for the monitor at this index of Monitors() as it is now.
  TTavrelForm* Make(size_t index) {
    SceneOptions one = options_;
    one.monitor = static_cast<int>(index);
    if (one.seed) *one.seed += made_;  // each scene its own, repeatably
    ++made_;
    return app_.CreateForm<TTavrelForm>(one);
  }

  ui::Application& app_;
  const SceneOptions& options_;
  std::vector<Scene> scenes_;
  uint64_t made_ = 0;
};

// One scene from start to end (or a scene per monitor); *outdated tells
// whether it ended on a resize.
int RunSceneOnce(ui::Platform& platform, const SceneOptions& options, const ErrorSinks& errors, bool* outdated) {
  ui::Application app(platform);
  // The watch ends before the scenes it follows go.
  struct StopWatching {
    ui::Platform& platform;
    ~StopWatching() { platform.WatchMonitors({}); }
  } stop_watching{platform};
  try {
    if (options.every_monitor && options.window == SceneWindow::kFullScreen) {
      app.SetTitle(kTitle);
      RouteHandlerErrors(app, errors);
      ScenePerMonitor scenes(app, options);
      scenes.ShowOthers();
      platform.WatchMonitors([&scenes] { scenes.Follow(); });
      scenes.Follow();  // a change before the watch began
      app.Run();
      platform.WatchMonitors({});
      return 0;
    }
    const TTavrelForm* form = StartScene(app, options, errors);
    app.Run();
    *outdated = form->LayoutOutdated();
  } catch (const std::exception& e) {
    return EndOnError(platform, errors, e);
  }
  return 0;
}

bool HostTooLowForTheScene(ui::Platform& platform, const SceneOptions& options) {
  ui::Rect host;
  return options.window == SceneWindow::kHostWindow && platform.GetWindowRect(options.host, &host) &&
         !HostFitsTheScene(host.Width(), host.Height(), platform.Screen().dpi);
}

}  // namespace

TTavrelForm* StartScene(ui::Application& app, const SceneOptions& options, const ErrorSinks& errors) {
  app.SetTitle(kTitle);
  RouteHandlerErrors(app, errors);
  return app.CreateForm<TTavrelForm>(options);
}

int RunScene(ui::Platform& platform, const SceneOptions& options, const ErrorSinks& errors) {
  for (;;) {
    if (HostTooLowForTheScene(platform, options)) {
      PreviewRun run;
      run.PrvParent = static_cast<int32_t>(options.host);
      run.hosted = true;
      const int code = RunPreview(platform, run, errors);
      if (code != 0 || !run.outgrown) return code;
      continue;
    }
    bool outdated = false;
    const int code = RunSceneOnce(platform, options, errors, &outdated);
    if (code != 0 || !outdated) return code;
  }
}

int RunPreview(ui::Platform& platform, PreviewRun& run, const ErrorSinks& errors) {
  ui::Application app(platform);
  // The form goes with the application that owns it.
  struct ForgetPreviewForm {
    PreviewRun& run;
    ~ForgetPreviewForm() { run.PrvForm = nullptr; }
  } forget_preview_form{run};
  try {
    app.SetTitle(kTitle);
    RouteHandlerErrors(app, errors);
    app.HideApplicationWindow();
    const ui::NativeHandle parent = HandleFromInt32(run.PrvParent);
    platform.ShowWindow(parent);
    if (!platform.GetWindowRect(parent, &run.PrvRect)) run.PrvRect = {};
    run.PrvForm = app.CreateForm<TPrvForm>(run);
    run.PrvForm->SetBounds(0, 0, run.PrvRect.right - run.PrvRect.left, run.PrvRect.bottom - run.PrvRect.top);
    // A host's window taken over as ours has that size from the start, so no
    // resize reaches the form: it fits the picture to it here.
    if (run.hosted) run.PrvForm->FormResize(*run.PrvForm);
    app.Run();
  } catch (const std::exception& e) {
    return EndOnError(platform, errors, e);
  }
  return 0;
}

}  // namespace tavrel
