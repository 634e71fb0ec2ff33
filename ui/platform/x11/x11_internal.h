// What the X11 platform and its windows share: the connection, the monitors,
// the windows by id for event dispatch, the timers, the invisible cursor, the
// saver windows' grab of the keyboard and the pointer, and the trap for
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
#include "ui/platform/window_timers.h"

namespace ui {

class X11Window;

struct X11Platform::Impl {
  Display* display = nullptr;
  int screen = 0;
  // The primary monitor in root coordinates: the screen's size is its size,
  // as the primary display is the screen on Windows.
  Rect primary;
  // Every region of glass in root coordinates, the primary one first
  // (MonitorRects).
  std::vector<Rect> monitors;
  // Where (0, 0) lies in root coordinates for Monitors() and top-level
  // windows: the primary monitor's corner when the program started. It stays
  // there as monitors come and go, so that what is placed keeps its place.
  int origin_x = 0;
  int origin_y = 0;
  // Told when the regions changed (Platform::WatchMonitors); RandR's first
  // event number once its events are asked for, else -1.
  std::function<void()> monitors_changed;
  int randr_event_base = -1;
  int dpi = 96;
  // Xft.dpi / 96: the desktop's scale, which every window is drawn at.
  PixelScale scale;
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
  // The platform's: the program's name (WM_CLASS) and where notices go.
  const ProgramVoice* voice = nullptr;
  // _NET_WM_ICON's value: for each size its width, its height, its pixels.
  std::vector<long> icon;
  Cursor invisible_cursor = 0;
  int cursor_count = 0;
  posix::LoopState* loop = nullptr;  // the platform's: its wake pipe and timers

  std::map<Window, X11Window*> windows;  // ours and adopted hosts', by id

  // The keyboard and the pointer, held for one of the saver windows on the
  // screen (x11_input_grab.cpp).
  struct Grab {
    std::vector<X11Window*> savers;  // on the screen, in the order they came
    X11Window* holder = nullptr;     // the one it is held, or being asked, for
    bool keyboard = false;
    bool pointer = false;
    int64_t asked_ms = 0;  // when it was first asked for, on the monotonic clock
  } grab;
  // While another program holds what we asked for, the grab is asked for
  // again on a timer of its own.
  class GrabRetry final : public Timed {
   public:
    explicit GrabRetry(Impl& x) : Timed(x.loop->timers), x_(x) {}
    void Start(int interval_ms) { Arm(kTimer, interval_ms); }
    void Stop() { Disarm(kTimer); }

   private:
    static constexpr int kTimer = 1;
    void TimerTick(int, int) override { x_.RetryGrab(); }
    Impl& x_;
  };
  std::unique_ptr<GrabRetry> grab_retry;  // made with the platform, on its loop

  // A monitor by its index in Monitors() (root coordinates); the primary one
  // for -1 or an index no monitor has.
  Rect MonitorRect(int index) const;

  // A saver window came on the screen: it takes the grab unless another holds it.
  void JoinGrab(X11Window* window);
  // A saver window leaves the screen: the grab moves to another one, or ends.
  void LeaveGrab(X11Window* window);
  // Asks again for what another program still held.
  void RetryGrab();
  // The pointer was hidden or shown: a held grab shows it the same way.
  void UpdateGrabCursor();

  // Asks RandR for its changes while `changed` is set (x11_monitor.cpp).
  void WatchMonitors(std::function<void()> changed);
  // True for a RandR event: the monitors were scanned again, and the program
  // told if their regions changed.
  bool MonitorEvent(XEvent& event);

  void ApplyCursor(Window window) const;
  Cursor InvisibleCursor();
};

// What every top-level window of ours carries for the desktop; the icon and
// the caption again whenever they change.
void SetTopLevelProperties(const X11Platform::Impl& x, Window w, const CreateParams& params);
void SetIconProperty(const X11Platform::Impl& x, Window w);
void SetCaptionProperties(const X11Platform::Impl& x, Window w, const std::string& caption);
std::vector<long> IconProperty(std::span<const IconPicture> pictures);

// The screen's regions of glass (RandR 1.5 monitors, without those that
// mirror another or lie inside one), in root coordinates, the primary one
// first; the whole screen alone where the server has no monitors to tell.
std::vector<Rect> MonitorRects(Display* display, int screen);

// The DPI the desktop asks programs to draw at: Xft.dpi of the server's
// resources (XResourceManagerString), or 96 without a sound one.
int DpiFromResources(const char* resources);

// Runs f with protocol errors recorded instead of ending the program; returns
// the first error code seen (Success when none). For requests about windows
// that may be gone (a host's).
int TrapErrors(Display* display, const std::function<void()>& f);

// Xlib's handler for a server that went away: the program says so in its own
// words and ends with status 1 (nothing is left to clean up on it).
int OnLostConnection(Display* display);
// The voice Xlib's handlers, which it calls with the display alone, speak
// with: the platform's or the idle source's that opened the connection; null
// when none is left.
void SetConnectionVoice(const ProgramVoice* voice);
const ProgramVoice* ConnectionVoice();

// The Windows virtual-key number of an X key event, and the modifier state.
uint16_t VirtualKeyOf(XKeyEvent& event);
ShiftState ShiftStateOf(unsigned int x_state);

}  // namespace ui
