// The idle signal of a Wayland compositor, on a connection of its own that
// holds nothing but the seat and the notification: ext_idle_notifier_v1
// where the compositor offers it (it honours the compositor's idle
// inhibitors: a video that asks for the screen to stay on), else KDE's
// older org_kde_kwin_idle.
#pragma once
#include <memory>

#include "ui/platform/idle_source.h"

namespace ui {

// Null when there is no Wayland display to connect to, or it offers neither
// protocol (or no seat).
std::unique_ptr<IdleSource> OpenWaylandIdle(int timeout_ms);

}  // namespace ui
