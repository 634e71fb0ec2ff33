#include "screensaver/run.h"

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

// One scene from start to end; *outdated tells whether it ended on a resize.
int RunSceneOnce(ui::Platform& platform, const SceneOptions& options, const ErrorSinks& errors, bool* outdated) {
  ui::Application app(platform);
  try {
    app.SetTitle(kTitle);
    RouteHandlerErrors(app, errors);
    const TTavrelForm* form = app.CreateForm<TTavrelForm>(options);
    std::vector<TTavrelForm*> others;
    if (options.every_monitor && options.window == SceneWindow::kFullScreen) {
      const size_t monitors = platform.Monitors().size();
      for (size_t i = 1; i < monitors; ++i) {
        SceneOptions one = options;
        one.monitor = static_cast<int>(i);
        if (one.seed) *one.seed += i;  // each scene its own, repeatably
        others.push_back(app.CreateForm<TTavrelForm>(one));
      }
    }
    for (TTavrelForm* other : others) other->Show();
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
