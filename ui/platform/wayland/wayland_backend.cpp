// The Wayland backend's entry in the program's choice of backends: a session
// offers it by WAYLAND_DISPLAY, or by WAYLAND_SOCKET (a connection handed
// over by the program that started this one).
#include "ui/platform/backend.h"
#include "ui/platform/wayland/wayland_platform.h"

namespace ui {

extern const Backend kWaylandBackend;
const Backend kWaylandBackend{
    "wayland",
    [](const EnvironmentLookup& env) {
      for (const char* name : {"WAYLAND_DISPLAY", "WAYLAND_SOCKET"})
        if (const char* value = env(name); value != nullptr && *value != '\0') return true;
      return false;
    },
    "WAYLAND_DISPLAY",
    false,
    [](const ProgramVoice& voice) -> std::unique_ptr<Platform> { return std::make_unique<WaylandPlatform>(voice); },
};

}  // namespace ui
