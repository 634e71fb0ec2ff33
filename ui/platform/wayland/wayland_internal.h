// What the Wayland platform, its windows and its seat share: the globals the
// compositor offers, the outputs, the input devices with their keymap, the
// windows by surface, the timers and the pointer's display count.
#pragma once
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/platform/wayland/wayland_platform.h"
#include "ui/platform/x11/x11_timers.h"

struct xdg_wm_base;
struct zwlr_layer_shell_v1;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;

namespace ui {

class WaylandWindow;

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

  WaylandMonitor Monitor() const;
};

struct WaylandPlatform::Impl {
  wl_display* display = nullptr;
  wl_registry* registry = nullptr;
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  xdg_wm_base* wm_base = nullptr;
  zwlr_layer_shell_v1* layer_shell = nullptr;
  zxdg_output_manager_v1* xdg_output_manager = nullptr;
  bool need_input = true;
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
  size_t cover_monitor = 0;
  WaylandCover cover = WaylandCover::kSaver;
  TimerSet timers;
  int cursor_count = 0;
  bool quit = false;
  int wake_pipe[2] = {-1, -1};  // signals and PostQuit write a byte

  WaylandWindow* WindowOf(wl_surface* surface) const;
  // Forgets a window going away: its timers, and any focus on it.
  void Forget(WaylandWindow* window);
  // The outputs in announcement order; the one a surface entered by its proxy.
  WaylandOutput* OutputOf(wl_output* output) const;
  // Turns the pointer invisible over `window` while the count is below 0.
  void ApplyCursor() const;
  // Events already read, and those the compositor sends after a flush, until
  // `done` holds; raises ui::Error when the connection breaks.
  void RoundTripUntil(const std::function<bool()>& done);
  [[noreturn]] void ConnectionLost() const;
};

// Binds the seat's keyboard and pointer as its capabilities come and go.
void BindSeat(WaylandPlatform::Impl& w, wl_seat* seat);
void ReleaseSeat(WaylandPlatform::Impl& w);

int64_t WaylandMonotonicMs();

}  // namespace ui
