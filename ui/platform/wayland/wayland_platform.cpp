#include "ui/platform/wayland/wayland_platform.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "ui/error.h"
#include "ui/platform/posix/poll_loop.h"
#include "ui/platform/wayland/wayland_decoration.h"
#include "ui/platform/wayland/wayland_internal.h"
#include "ui/platform/wayland/wayland_window.h"
#include "ui/platform/wayland/layer_shell_protocol.h"
#include "fractional-scale-v1-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace ui {

namespace {

// -- outputs --------------------------------------------------------------

void OutputGeometry(void* data, wl_output*, int32_t x, int32_t y, int32_t, int32_t, int32_t, const char*,
                    const char*, int32_t transform) {
  auto* o = static_cast<WaylandOutput*>(data);
  o->transform = transform;
  if (!o->logical_known) o->logical = Rect::FromBounds(x, y, o->logical.Width(), o->logical.Height());
}
void OutputMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
  auto* o = static_cast<WaylandOutput*>(data);
  if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
  o->mode_width = width;
  o->mode_height = height;
}
void OutputDone(void* data, wl_output*) {
  auto* o = static_cast<WaylandOutput*>(data);
  o->done = true;
  o->owner->output_news = true;
}
void OutputScale(void* data, wl_output*, int32_t factor) {
  static_cast<WaylandOutput*>(data)->scale = std::max(1, factor);
}
void OutputName(void* data, wl_output*, const char* name) { static_cast<WaylandOutput*>(data)->name = name; }
void OutputDescription(void*, wl_output*, const char*) {}
const wl_output_listener kOutputListener = {OutputGeometry, OutputMode,  OutputDone,
                                            OutputScale,    OutputName,  OutputDescription};

void XdgOutputPosition(void* data, zxdg_output_v1*, int32_t x, int32_t y) {
  auto* o = static_cast<WaylandOutput*>(data);
  o->logical = Rect::FromBounds(x, y, o->logical.Width(), o->logical.Height());
}
void XdgOutputSize(void* data, zxdg_output_v1*, int32_t width, int32_t height) {
  auto* o = static_cast<WaylandOutput*>(data);
  o->logical = Rect::FromBounds(o->logical.left, o->logical.top, width, height);
  o->logical_known = true;
}
// Before version 3 of xdg-output its own done ends what it tells.
void XdgOutputDone(void* data, zxdg_output_v1*) { static_cast<WaylandOutput*>(data)->owner->output_news = true; }
void XdgOutputName(void* data, zxdg_output_v1*, const char* name) {
  auto* o = static_cast<WaylandOutput*>(data);
  if (o->name.empty()) o->name = name;
}
void XdgOutputDescription(void*, zxdg_output_v1*, const char*) {}
const zxdg_output_v1_listener kXdgOutputListener = {XdgOutputPosition, XdgOutputSize, XdgOutputDone,
                                                    XdgOutputName, XdgOutputDescription};

void WatchXdgOutput(WaylandPlatform::Impl& w, WaylandOutput& o) {
  if (!w.xdg_output_manager || o.xdg_output) return;
  o.xdg_output = zxdg_output_manager_v1_get_xdg_output(w.xdg_output_manager, o.output);
  zxdg_output_v1_add_listener(o.xdg_output, &kXdgOutputListener, &o);
}

// -- the registry -----------------------------------------------------------

void WmBasePing(void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); }
const xdg_wm_base_listener kWmBaseListener = {WmBasePing};

template <class T>
T* Bind(wl_registry* registry, uint32_t name, const wl_interface* interface, uint32_t offered, uint32_t wanted) {
  return static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

void RegistryGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  auto& w = *static_cast<WaylandPlatform::Impl*>(data);
  const std::string_view what(interface);
  if (what == wl_compositor_interface.name && version >= 4) {
    // 4: damage in buffer pixels.
    w.compositor = Bind<wl_compositor>(registry, name, &wl_compositor_interface, version, 4);
  } else if (what == wl_subcompositor_interface.name) {
    w.subcompositor = Bind<wl_subcompositor>(registry, name, &wl_subcompositor_interface, version, 1);
  } else if (what == wl_shm_interface.name) {
    w.shm = Bind<wl_shm>(registry, name, &wl_shm_interface, version, 1);
  } else if (what == xdg_wm_base_interface.name) {
    w.wm_base = Bind<xdg_wm_base>(registry, name, &xdg_wm_base_interface, version, 2);
    xdg_wm_base_add_listener(w.wm_base, &kWmBaseListener, nullptr);
  } else if (what == zwlr_layer_shell_v1_interface.name) {
    w.layer_shell = Bind<zwlr_layer_shell_v1>(registry, name, &zwlr_layer_shell_v1_interface, version, 4);
  } else if (what == zxdg_decoration_manager_v1_interface.name) {
    w.decoration_manager =
        Bind<zxdg_decoration_manager_v1>(registry, name, &zxdg_decoration_manager_v1_interface, version, 1);
  } else if (what == zxdg_output_manager_v1_interface.name && version >= 2) {
    w.xdg_output_manager =
        Bind<zxdg_output_manager_v1>(registry, name, &zxdg_output_manager_v1_interface, version, 3);
    for (auto& o : w.outputs) WatchXdgOutput(w, *o);
  } else if (what == wp_fractional_scale_manager_v1_interface.name) {
    w.fractional_scale_manager = Bind<wp_fractional_scale_manager_v1>(
        registry, name, &wp_fractional_scale_manager_v1_interface, version, 1);
  } else if (what == wp_viewporter_interface.name) {
    w.viewporter = Bind<wp_viewporter>(registry, name, &wp_viewporter_interface, version, 1);
  } else if (what == wl_seat_interface.name && !w.seat) {
    BindSeat(w, Bind<wl_seat>(registry, name, &wl_seat_interface, version, 5));
  } else if (what == wl_output_interface.name && version >= 2) {
    auto o = std::make_unique<WaylandOutput>();
    o->owner = &w;
    o->global = name;
    o->output = Bind<wl_output>(registry, name, &wl_output_interface, version, 4);
    wl_output_add_listener(o->output, &kOutputListener, o.get());
    WatchXdgOutput(w, *o);
    w.outputs.push_back(std::move(o));
  }
}

void RegistryGlobalRemove(void* data, wl_registry*, uint32_t name) {
  // An output unplugged: a layer surface on it hears `closed` of its own.
  auto& w = *static_cast<WaylandPlatform::Impl*>(data);
  for (auto it = w.outputs.begin(); it != w.outputs.end(); ++it) {
    if ((*it)->global != name) continue;
    if ((*it)->xdg_output) zxdg_output_v1_destroy((*it)->xdg_output);
    wl_output_destroy((*it)->output);
    w.outputs.erase(it);
    w.output_news = true;
    return;
  }
}
const wl_registry_listener kRegistryListener = {RegistryGlobal, RegistryGlobalRemove};

}  // namespace

WaylandMonitor WaylandOutput::Monitor() const {
  WaylandMonitor m;
  m.name = name;
  m.scale = scale;
  if (logical_known) {
    m.logical = logical;
  } else {
    // Without xdg-output: the mode, turned as the output is, over the scale.
    const bool sideways = transform % 2 == 1;
    const int w = sideways ? mode_height : mode_width, h = sideways ? mode_width : mode_height;
    m.logical = Rect::FromBounds(logical.left, logical.top, w / scale, h / scale);
  }
  return m;
}

WaylandWindow* WaylandPlatform::Impl::WindowOf(wl_surface* surface) const {
  for (WaylandWindow* window : windows)
    if (window->WlSurface() == surface && surface) return window;
  return nullptr;
}

const DecorationContext& WaylandPlatform::Impl::Decorations() {
  if (!decorations) decorations = std::make_unique<DecorationContext>(display);
  return *decorations;
}

WaylandOutput* WaylandPlatform::Impl::OutputOf(wl_output* output) const {
  for (const auto& o : outputs)
    if (o->output == output) return o.get();
  return nullptr;
}

WaylandOutput* WaylandPlatform::Impl::OutputAt(int monitor) const {
  int index = 0;
  WaylandOutput* first = nullptr;
  for (const auto& o : outputs) {
    if (!o->Known()) continue;
    if (!first) first = o.get();
    if (index++ == monitor) return o.get();
  }
  return first;
}

void WaylandPlatform::Impl::Forget(WaylandWindow* window) {
  std::erase(windows, window);
  if (keyboard_focus == window) keyboard_focus = nullptr;
  if (pointer_focus == window) pointer_focus = nullptr;
}

void WaylandPlatform::Impl::ApplyCursor() const {
  // No surface: no pointer image over ours. A visible pointer keeps the
  // compositor's image, as the program has none of its own.
  if (pointer && pointer_focus && cursor_count < 0) wl_pointer_set_cursor(pointer, pointer_serial, nullptr, 0, 0);
}

std::vector<MonitorInfo> WaylandPlatform::Impl::MonitorList() const {
  std::vector<MonitorInfo> out;
  for (const auto& o : outputs) {
    if (!o->Known()) continue;
    const WaylandMonitor m = o->Monitor();
    // The scene is laid out for the output's logical size at 96 DPI, and
    // its windows drawn at the output's scale: the same scene, sharper. The
    // scale is told too: at another scale the surface needs buffers of it.
    out.push_back({m.logical, 96, static_cast<double>(m.scale)});
  }
  return out;
}

void WaylandPlatform::Impl::TellMonitors() {
  if (!monitors_changed) {
    output_news = surface_closed = false;
    return;
  }
  while (output_news || surface_closed) {
    bool tell = false;
    if (surface_closed) {
      // A compositor closes the surfaces on an output as it removes the
      // output: its removal, sent with the closing, comes first, so that no
      // scene is made again for an output that is going.
      surface_closed = false;
      tell = true;
      if (wl_display_roundtrip(display) < 0) ConnectionLost();
    }
    output_news = false;
    std::vector<MonitorInfo> now = MonitorList();
    if (now != monitors_told) tell = true;
    monitors_told = std::move(now);
    // The run makes and shows new scenes here, which may bring news again.
    if (tell) monitors_changed();
    if (!monitors_changed) return;
  }
}

void WaylandPlatform::Impl::ConnectionLost() const {
  const int error = wl_display_get_error(display);
  uint32_t code = 0;
  const wl_interface* interface = nullptr;
  if (error == EPROTO) {
    wl_display_get_protocol_error(display, &interface, &code);
    throw Error("EOSError", std::string("the Wayland compositor reported a protocol error (") +
                                (interface ? interface->name : "?") + " " + std::to_string(code) + ")");
  }
  throw Error("EOSError", std::string("the connection to the Wayland compositor was lost") +
                              (error ? std::string(": ") + std::strerror(error) : std::string()));
}

void WaylandPlatform::Impl::RoundTripUntil(const std::function<bool()>& done) {
  // Bounded by the compositor: each round trip returns once it has answered.
  for (int round = 0; round < 100 && !done(); ++round) {
    if (wl_display_roundtrip(display) < 0) ConnectionLost();
    DecorationContext::RaiseReported();
  }
}

// The connection as the loop's event source, read the way libwayland asks
// of a program that polls its fd itself: events already read are dispatched
// first; before the sleep prepare_read (which says whether more were queued
// meanwhile) and a flush; after it read_events, or cancel_read when
// something else woke the loop.
class WaylandPlatform::Connection : public posix::EventSource {
 public:
  explicit Connection(Impl& w) : w_(w) {}
  int Fd() const override { return wl_display_get_fd(w_.display); }
  bool DispatchQueued() override {
    const int dispatched = wl_display_dispatch_pending(w_.display);
    if (dispatched < 0) w_.ConnectionLost();
    DecorationContext::RaiseReported();
    w_.TellMonitors();
    return dispatched > 0;
  }
  bool PrepareToWait() override {
    if (wl_display_prepare_read(w_.display) != 0) return false;
    // What the handlers asked of the compositor goes before the sleep. A full
    // socket (EAGAIN) keeps the rest for the next pass: the loop wakes at
    // the next tick at the latest and flushes again.
    if (wl_display_flush(w_.display) < 0 && errno != EAGAIN) {
      wl_display_cancel_read(w_.display);
      w_.ConnectionLost();
    }
    return true;
  }
  void Waited(short revents) override {
    if (revents & (POLLIN | POLLHUP | POLLERR)) {
      // A hung-up socket fails here: the compositor went away.
      if (wl_display_read_events(w_.display) < 0) w_.ConnectionLost();
    } else {
      wl_display_cancel_read(w_.display);
    }
  }

 private:
  Impl& w_;
};

WaylandPlatform::WaylandPlatform(ProgramVoice voice)
    : PosixPlatform(std::move(voice)), impl_(std::make_unique<Impl>()) {
  Impl& w = *impl_;
  w.loop = &loop_;
  w.voice = &voice_;
  connection_ = std::make_unique<Connection>(w);
  w.display = wl_display_connect(nullptr);
  if (!w.display) {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    throw Error("EOSError", std::string("cannot connect to the Wayland display \"") + (name ? name : "wayland-0") +
                                "\": " + std::strerror(errno));
  }
  w.registry = wl_display_get_registry(w.display);
  wl_registry_add_listener(w.registry, &kRegistryListener, &w);
  // The globals, then what each output and the seat tell at once.
  if (wl_display_roundtrip(w.display) < 0 || wl_display_roundtrip(w.display) < 0) w.ConnectionLost();
  if (!w.compositor || !w.shm)
    throw Error("EOSError", "the Wayland compositor offers no wl_compositor (version 4) or no wl_shm");
}

WaylandPlatform::~WaylandPlatform() {
  Impl& w = *impl_;
  // libdecor's context goes first: it holds proxies of its own on the connection.
  w.decorations.reset();
  ReleaseSeat(w);
  for (auto& o : w.outputs) {
    if (o->xdg_output) zxdg_output_v1_destroy(o->xdg_output);
    wl_output_destroy(o->output);
  }
  if (w.xdg_output_manager) zxdg_output_manager_v1_destroy(w.xdg_output_manager);
  if (w.fractional_scale_manager) wp_fractional_scale_manager_v1_destroy(w.fractional_scale_manager);
  if (w.viewporter) wp_viewporter_destroy(w.viewporter);
  if (w.decoration_manager) zxdg_decoration_manager_v1_destroy(w.decoration_manager);
  if (w.layer_shell) zwlr_layer_shell_v1_destroy(w.layer_shell);
  if (w.wm_base) xdg_wm_base_destroy(w.wm_base);
  if (w.shm) wl_shm_destroy(w.shm);
  if (w.subcompositor) wl_subcompositor_destroy(w.subcompositor);
  if (w.compositor) wl_compositor_destroy(w.compositor);
  wl_registry_destroy(w.registry);
  wl_display_flush(w.display);
  wl_display_disconnect(w.display);
}

bool WaylandPlatform::HasWindowLayers() const { return impl_->layer_shell != nullptr; }

std::vector<MonitorInfo> WaylandPlatform::Monitors() { return impl_->MonitorList(); }

void WaylandPlatform::WatchMonitors(std::function<void()> changed) {
  Impl& w = *impl_;
  w.monitors_changed = std::move(changed);
  w.monitors_told = w.MonitorList();
  w.output_news = w.surface_closed = false;
}

ScreenInfo WaylandPlatform::Screen() {
  const std::vector<MonitorInfo> monitors = Monitors();
  ScreenInfo s;
  if (monitors.empty()) {
    // No output yet (a compositor starting up): the size of a window of our own.
    s.width = 1024;
    s.height = 768;
    return s;
  }
  s.width = monitors[0].rect.Width();
  s.height = monitors[0].rect.Height();
  s.dpi = monitors[0].dpi;
  return s;
}

std::unique_ptr<NativeWindow> WaylandPlatform::CreateNativeWindow(const CreateParams& params, WindowEvents& events) {
  return std::make_unique<WaylandWindow>(*impl_, params, events);
}

void WaylandPlatform::RunModalLoop(const std::function<bool()>& done) {
  RunLoop(*connection_, done);
}

int WaylandPlatform::ShowCursor(bool show) {
  Impl& w = *impl_;
  const bool hidden_before = w.cursor_count < 0;
  w.cursor_count += show ? 1 : -1;
  if (hidden_before != (w.cursor_count < 0)) w.ApplyCursor();
  return w.cursor_count;
}

}  // namespace ui
