// What the X11 platform and its windows share: the connection, the windows by
// id for event dispatch, the timers, the invisible cursor and the trap for
// protocol errors about other programs' windows.
#pragma once
#include <X11/Xlib.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ui/platform/platform.h"
#include "ui/platform/x11/x11_platform.h"
#include "ui/platform/posix/poll_loop.h"
#include "ui/platform/posix/wake_pipe.h"
#include "ui/platform/timer_set.h"

namespace ui {

class X11Window;

struct X11Platform::Impl {
  Display* display = nullptr;
  int screen = 0;
  // The primary monitor in root coordinates. Top-level windows place
  // themselves relative to its corner, and the screen's size is its size, as
  // the primary display is the screen on Windows.
  Rect primary;
  int dpi = 96;
  bool shm_offered = false;  // MIT-SHM, and the server shares our memory
  Atom wm_protocols = 0;
  Atom wm_delete_window = 0;
  Atom net_wm_name = 0;
  Atom net_wm_icon_name = 0;
  Atom net_wm_pid = 0;
  Atom net_wm_icon = 0;
  Atom net_wm_state = 0;
  Atom net_wm_state_fullscreen = 0;
  Atom utf8_string = 0;
  Atom motif_wm_hints = 0;
  // The program's file name: WM_CLASS, and the start of what it says on stderr.
  std::string program_name;
  // _NET_WM_ICON's value: for each size its width, its height, its pixels.
  std::vector<long> icon;
  Cursor invisible_cursor = 0;
  int cursor_count = 0;
  bool quit = false;
  posix::WakePipe wake;  // signals and PostQuit write a byte

  std::map<Window, X11Window*> windows;  // ours and adopted hosts', by id

  TimerSet timers;

  void SetTimer(X11Window* window, int id, int interval_ms);
  void KillTimer(X11Window* window, int id);
  void KillTimers(X11Window* window);
  void ApplyCursor(Window window) const;
  Cursor InvisibleCursor();
};

// What every top-level window of ours carries for the desktop; the icon and
// the caption again whenever they change.
void SetTopLevelProperties(const X11Platform::Impl& x, Window w, const CreateParams& params);
void SetIconProperty(const X11Platform::Impl& x, Window w);
void SetCaptionProperties(const X11Platform::Impl& x, Window w, const std::string& caption);
std::vector<long> IconProperty(std::span<const IconPicture> pictures);

// The primary monitor of the screen (RandR 1.5 monitors); the whole screen
// where the server has no monitors to tell.
Rect PrimaryMonitor(Display* display, int screen);

// The DPI the desktop asks programs to draw at: Xft.dpi of the server's
// resources (XResourceManagerString), or 96 without a sound one.
int DpiFromResources(const char* resources);

// Runs f with protocol errors recorded instead of ending the program; returns
// the first error code seen (Success when none). For requests about windows
// that may be gone (a host's).
int TrapErrors(Display* display, const std::function<void()>& f);

// The Windows virtual-key number of an X key event, and the modifier state.
uint16_t VirtualKeyOf(XKeyEvent& event);
ShiftState ShiftStateOf(unsigned int x_state);

}  // namespace ui
