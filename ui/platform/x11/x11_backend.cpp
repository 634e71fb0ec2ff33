// The X11 backend's entry in the program's choice of backends.
#include "ui/platform/backend.h"
#include "ui/platform/x11/x11_platform.h"

namespace ui {

extern const Backend kX11Backend;
const Backend kX11Backend{
    "x11",
    [](const EnvironmentLookup& env) {
      const char* display = env("DISPLAY");
      return display != nullptr && *display != '\0';
    },
    "DISPLAY",
    true,
    [](const ProgramVoice& voice) -> std::unique_ptr<Platform> { return std::make_unique<X11Platform>(voice); },
};

}  // namespace ui
