// The backends a program can run on, and which one it runs on: chosen when it
// starts, from those this build made. Each backend's folder holds one entry
// (`<name>_backend.cpp` defining `k<Name>Backend`); CMake lists the entries of
// the backends in TAVREL_UI_BACKENDS, so adding a backend touches its folder
// and the build lists, nothing else.
#pragma once
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "ui/platform/platform.h"
#include "ui/platform/program_voice.h"

namespace ui {

// Reads an environment variable; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

struct Backend {
  const char* name;
  // Whether the session offers this backend's display (e.g. DISPLAY is set).
  bool (*session_offers)(const EnvironmentLookup& env);
  // What a user sets to offer it, for the error when nothing is offered.
  const char* offered_by;
  // Whether it can draw into another program's window named by its id, as
  // X11 screensaver hosts hand their programs.
  bool draws_into_foreign_windows;
  // Opens the display, to speak there with the program's voice; raises
  // ui::Error with the reason when it cannot.
  std::unique_ptr<Platform> (*make)(const ProgramVoice& voice);
};

// The backends this build made, in the order they are preferred where the
// session offers several (a Wayland session also offers X11 through XWayland).
std::span<const Backend* const> BuiltBackends();

struct BackendRequest {
  std::string name;                  // asked for by name; empty: any
  bool foreign_window = false;       // the program is to draw into a host's window
};

// The backend for this request: the named one, else the first one built
// that can do what is asked and whose display the session offers. Null with
// *error saying why when there is none.
const Backend* ChooseBackend(std::span<const Backend* const> built, const BackendRequest& request,
                             const EnvironmentLookup& env, std::string* error);

}  // namespace ui
