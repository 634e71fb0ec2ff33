// The X server's own idle count, for an X11 session that has no screensaver
// host and no idle monitor of its desktop: the X Sync extension's IDLETIME
// counter (milliseconds since the last input) with two alarms, one when it
// passes the wanted time and one when input sets it back, so the server wakes
// the program only on those two moments, never to poll.
#pragma once
#include <memory>

#include "ui/platform/idle_source.h"
#include "ui/platform/program_voice.h"

namespace ui {

// Null when there is no X display, or it has no X Sync IDLETIME counter. A
// display that goes away meanwhile is told with the program's voice.
std::unique_ptr<IdleSource> OpenX11Idle(int timeout_ms, const ProgramVoice& voice);

}  // namespace ui
