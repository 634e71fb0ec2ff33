// The two runs of the screensaver on the widget layer, the same on every
// backend: the scene and the preview picture. Each entry (the Windows program,
// the Linux program, tests and tools) parses its own command line and calls one
// of them with what it found; the return value is the exit code.
#pragma once
#include <functional>
#include <string>

#include "screensaver/preview_form.h"
#include "screensaver/tavrel_form.h"
#include "ui/platform/platform.h"

namespace tavrel {

// Where a run's errors go, and in what words. By default as on Windows: each
// as its message followed by a full stop, in the application's error box.
using ErrorSink = std::function<void(const std::string& text)>;
struct ErrorSinks {
  // A failing handler (a picture that will not load); the scene goes on.
  // Empty: the application's error box.
  ErrorSink handler;
  // An error that ends the run (a window that cannot be made). Empty: the run
  // time's error box, as on Windows.
  ErrorSink fatal;
  // The words an error is told in. Empty: its message and a full stop.
  std::function<std::string(const std::exception&)> describe;
  // Whether an error is told at all. Empty: every one is.
  std::function<bool(const std::exception&)> worth_telling;
};

// Runs the scene until it ends: input (when it ends it), the window's close,
// or the end of a host's window. A window of our own or a host's that changes
// size starts the scene afresh at the new size; a host's window
// too small for the scene (HostFitsTheScene) shows the preview picture
// instead, for as long as it stays so.
int RunScene(ui::Platform& platform, const SceneOptions& options, const ErrorSinks& errors = {});

// The scene's form as RunScene makes it in `app` for one screen (a scene per
// monitor follows the monitors from RunScene's own run), handler errors
// routed; Application::Run shows it. For a loop that does not block (a web
// page), which keeps `errors` as long as `app`. Errors making the form reach
// the caller.
TTavrelForm* StartScene(ui::Application& app, const SceneOptions& options, const ErrorSinks& errors);

// Shows the preview picture in run.PrvParent until that window goes away.
int RunPreview(ui::Platform& platform, PreviewRun& run, const ErrorSinks& errors = {});

}  // namespace tavrel
