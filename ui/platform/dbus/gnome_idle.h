// GNOME's idle signal, for its compositor offers Wayland clients none: mutter's
// org.gnome.Mutter.IdleMonitor on the session bus (a watch that fires when the
// session has been idle the wanted time, and one that fires at the next
// input), with gnome-session's inhibitors (IsInhibited with the idle flag, and
// its InhibitorAdded/InhibitorRemoved signals), since the monitor counts raw
// input and a video playing full screen does not stop it. The same on GNOME's
// X11 session.
//
// The bus is sd-bus from libsystemd: a small C library whose connection is one
// file descriptor, so it joins the program's own poll() loop with no main
// loop of its own (GDBus would bring GLib's, and a thread).
#pragma once
#include <memory>

#include "ui/platform/idle_source.h"

namespace ui {

// Null when there is no session bus, or no idle monitor on it.
std::unique_ptr<IdleSource> OpenGnomeIdle(int timeout_ms);

}  // namespace ui
