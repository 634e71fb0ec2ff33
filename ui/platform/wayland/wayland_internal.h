// What the Wayland platform, its windows and its seat share: the globals the
// compositor offers, the outputs, the input devices with their keymap, the
// windows by surface, the timers, the pointer's display count and what draws
// the windows' title bars.
#pragma once
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/platform/posix/poll_loop.h"
#include "ui/platform/window_timers.h"
#include "ui/platform/wayland/wayland_platform.h"

struct wp_fractional_scale_manager_v1;
struct wp_viewporter;
struct xdg_wm_base;
struct zxdg_decoration_manager_v1;
struct zwlr_layer_shell_v1;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;

namespace ui {

class DecorationContext;
class WaylandWindow;

// An output as the program lays a scene out on it.
struct WaylandMonitor {
  std::string name;  // the compositor's ("HEADLESS-1", "DP-1"), or empty
  Rect logical;      // in the compositor's layout, logical pixels
  int scale = 1;     // the integer buffer scale
};

// An output as the compositor describes it. Only those with a mode or a
// logical size are monitors: an output announced a moment ago has neither yet.
struct WaylandOutput {
  WaylandPlatform::Impl* owner = nullptr;
  uint32_t global = 0;  // the registry's name for it
  wl_output* output = nullptr;
  zxdg_output_v1* xdg_output = nullptr;
  std::string name;
  int mode_width = 0, mode_height = 0;  // the current mode, in device pixels
  int transform = WL_OUTPUT_TRANSFORM_NORMAL;
  int scale = 1;
  Rect logical;            // from xdg-output; else the mode over the scale
  bool logical_known = false;
  bool done = false;  // the compositor has told it whole once (wl_output.done)

  bool Known() const { return done && (mode_width > 0 || logical_known); }
  WaylandMonitor Monitor() const;
};

struct WaylandPlatform::Impl {
  wl_display* display = nullptr;
  wl_registry* registry = nullptr;
  wl_compositor* compositor = nullptr;
  wl_subcompositor* subcompositor = nullptr;  // for the overlay; none: it is copied
  wl_shm* shm = nullptr;
  xdg_wm_base* wm_base = nullptr;
  zwlr_layer_shell_v1* layer_shell = nullptr;
  zxdg_output_manager_v1* xdg_output_manager = nullptr;
  // Both, or a surface is drawn at its output's integer scale.
  wp_fractional_scale_manager_v1* fractional_scale_manager = nullptr;
  wp_viewporter* viewporter = nullptr;
  // Where offered, the compositor draws a window's title bar; else libdecor
  // does, its context made for the first window that needs it.
  zxdg_decoration_manager_v1* decoration_manager = nullptr;
  std::unique_ptr<DecorationContext> decorations;
  std::vector<std::unique_ptr<WaylandOutput>> outputs;

  // The seat: one keyboard and one pointer, as the program needs no more.
  wl_seat* seat = nullptr;
  wl_keyboard* keyboard = nullptr;
  wl_pointer* pointer = nullptr;
  xkb_context* xkb = nullptr;
  xkb_keymap* keymap = nullptr;
  xkb_state* key_state = nullptr;
  WaylandWindow* keyboard_focus = nullptr;
  WaylandWindow* pointer_focus = nullptr;
  uint32_t pointer_serial = 0;  // of the last enter, for set_cursor
  uint32_t buttons = 0;         // shift:: bits of the buttons held

  std::vector<WaylandWindow*> windows;
  posix::LoopState* loop = nullptr;  // the platform's: its wake pipe and timers
  const ProgramVoice* voice = nullptr;  // the platform's: the app id, the notices
  int cursor_count = 0;
  bool told_no_layer_shell = false;  // the full-screen windows' notice: said once, not per output

  // The program's watch on the outputs (Platform::WatchMonitors): what it
  // was last told, and news since then, acted on once the events at hand
  // are all dispatched (an output's events come in several, ending in done).
  std::function<void()> monitors_changed;
  std::vector<MonitorInfo> monitors_told;
  bool output_news = false;     // an output came, went or was told anew
  bool surface_closed = false;  // a layer surface of ours was closed under it

  // The outputs as monitors, in the order the compositor announced them.
  std::vector<MonitorInfo> MonitorList() const;
  // Tells a watching program when the monitors changed, or a scene's
  // surface was closed; from the loop, between dispatches.
  void TellMonitors();

  WaylandWindow* WindowOf(wl_surface* surface) const;
  const DecorationContext& Decorations();
  // What the frames' shared memory is called.
  std::string MemoryName() const { return voice->name + "-frame"; }
  // Forgets a window going away, and any focus on it.
  void Forget(WaylandWindow* window);
  // The output of a proxy; the one a monitor index names (-1: the first).
  WaylandOutput* OutputOf(wl_output* output) const;
  WaylandOutput* OutputAt(int monitor) const;
  // Turns the pointer invisible over the window it is on while the count is below 0.
  void ApplyCursor() const;
  // Events already read, and those the compositor sends after a flush, until
  // `done` holds; raises ui::Error when the connection breaks.
  void RoundTripUntil(const std::function<bool()>& done);
  [[noreturn]] void ConnectionLost() const;
};

// Binds the seat's keyboard and pointer as its capabilities come and go.
void BindSeat(WaylandPlatform::Impl& w, wl_seat* seat);
void ReleaseSeat(WaylandPlatform::Impl& w);

}  // namespace ui
