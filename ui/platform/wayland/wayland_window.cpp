#include "ui/platform/wayland/wayland_window.h"

#include <algorithm>
#include <cmath>

#include "ui/error.h"
#include "fractional-scale-v1-client-protocol.h"
#include "ui/platform/wayland/layer_shell_protocol.h"
#include "viewporter-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace ui {

namespace {

NativeHandle g_next_handle = 1;

WaylandWindow& Of(void* data) { return *static_cast<WaylandWindow*>(data); }

void SurfaceEnter(void* data, wl_surface*, wl_output* output) { Of(data).Entered(output); }
void SurfaceLeave(void*, wl_surface*, wl_output*) {}
const wl_surface_listener kSurfaceListener = {SurfaceEnter, SurfaceLeave};

void XdgSurfaceConfigure(void* data, xdg_surface*, uint32_t serial) { Of(data).Configured(serial, 0, 0); }
const xdg_surface_listener kXdgSurfaceListener = {XdgSurfaceConfigure};

void ToplevelConfigure(void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array*) {
  Of(data).ToplevelSize(width, height);
}
void ToplevelClose(void* data, xdg_toplevel*) { Of(data).CloseRequested(); }
const xdg_toplevel_listener kToplevelListener = {ToplevelConfigure, ToplevelClose};

void LayerConfigure(void* data, zwlr_layer_surface_v1*, uint32_t serial, uint32_t width, uint32_t height) {
  Of(data).Configured(serial, static_cast<int>(width), static_cast<int>(height));
}
void LayerClosed(void* data, zwlr_layer_surface_v1*) { Of(data).LayerClosed(); }
const zwlr_layer_surface_v1_listener kLayerListener = {LayerConfigure, LayerClosed};

void FractionalPreferredScale(void* data, wp_fractional_scale_v1*, uint32_t scale) {
  Of(data).PreferredScale(static_cast<int>(scale));
}
const wp_fractional_scale_v1_listener kFractionalScaleListener = {FractionalPreferredScale};

}  // namespace

WaylandWindow::WaylandWindow(WaylandPlatform::Impl& w, const CreateParams& params, WindowEvents& events)
    : TimerWindow(w.loop->timers, events),
      w_(w),
      events_(events),
      handle_(g_next_handle++),
      caption_(params.caption),
      buffers_(w.display, w.shm, w.MemoryName()) {
  // A full-screen form is a borderless top-level one shown maximized.
  covers_ = !params.Description().caption && !params.parent;
  window_layer_ = params.layer;
  min_client_ = params.min_client;
  // Until the compositor says otherwise, the scale of the output it goes on.
  if (const WaylandOutput* o = w_.OutputAt(params.monitor)) {
    output_ = o->output;
    buffer_scale_ = o->scale;
  }
  scale_ = drawn_scale_ = PixelScale(buffer_scale_ * PixelScale::kUnit);
  rect_ = params.bounds;
  surface_ = wl_compositor_create_surface(w_.compositor);
  if (!surface_) throw Error("EOSError", "the Wayland compositor made no surface");
  wl_surface_add_listener(surface_, &kSurfaceListener, this);
  if (w_.fractional_scale_manager && w_.viewporter) {
    // Buffers of the preferred scale's device pixels, shown at the logical
    // size by the viewport: no buffer scale, nothing scaled by the compositor.
    fractional_scale_ = wp_fractional_scale_manager_v1_get_fractional_scale(w_.fractional_scale_manager, surface_);
    wp_fractional_scale_v1_add_listener(fractional_scale_, &kFractionalScaleListener, this);
    viewport_ = wp_viewporter_get_viewport(w_.viewporter, surface_);
    buffer_scale_ = 1;
  }
  w_.windows.push_back(this);
}

WaylandWindow::~WaylandWindow() {
  w_.Forget(this);
  overlay_.reset();
  DestroyRole();
  if (viewport_) wp_viewport_destroy(viewport_);
  if (fractional_scale_) wp_fractional_scale_v1_destroy(fractional_scale_);
  wl_surface_destroy(surface_);
  wl_display_flush(w_.display);
}

void WaylandWindow::DestroyRole() {
  // The decoration goes before its toplevel, as the protocol asks.
  server_decoration_.reset();
  frame_.reset();
  if (layer_surface_) zwlr_layer_surface_v1_destroy(layer_surface_);
  if (toplevel_) xdg_toplevel_destroy(toplevel_);
  if (xdg_surface_) xdg_surface_destroy(xdg_surface_);
  layer_surface_ = nullptr;
  toplevel_ = nullptr;
  xdg_surface_ = nullptr;
  role_ = Role::kNone;
  configured_ = false;
}

void WaylandWindow::MakeToplevel(bool fullscreen) {
  if (!w_.wm_base) throw Error("EOSError", "the Wayland compositor offers no xdg_wm_base for a window");
  xdg_surface_ = xdg_wm_base_get_xdg_surface(w_.wm_base, surface_);
  xdg_surface_add_listener(xdg_surface_, &kXdgSurfaceListener, this);
  toplevel_ = xdg_surface_get_toplevel(xdg_surface_);
  xdg_toplevel_add_listener(toplevel_, &kToplevelListener, this);
  xdg_toplevel_set_title(toplevel_, caption_.c_str());
  xdg_toplevel_set_app_id(toplevel_, w_.voice->name.c_str());
  if (fullscreen) {
    // Full screen: no title bar, so no decoration is asked for.
    xdg_toplevel_set_fullscreen(toplevel_, output_);
    role_ = Role::kFullScreenToplevel;
    return;
  }
  const Size min = LogicalMinSize();
  if (min.width > 0 || min.height > 0) xdg_toplevel_set_min_size(toplevel_, min.width, min.height);
  server_decoration_ = std::make_unique<ServerDecoration>(w_.decoration_manager, toplevel_);
  role_ = Role::kToplevel;
}

void WaylandWindow::MakeFrame() {
  if (!w_.wm_base) throw Error("EOSError", "the Wayland compositor offers no xdg_wm_base for a window");
  const Size min = LogicalMinSize();
  frame_ = std::make_unique<ClientFrame>(w_.Decorations(), surface_, *this, caption_, w_.voice->name, min.width,
                                         min.height);
  role_ = Role::kToplevel;
}

Size WaylandWindow::LogicalMinSize() const {
  // The least the scene fits in, as the form asks it: logical pixels already.
  return min_client_;
}

void WaylandWindow::MakeLayer() {
  const bool saver = window_layer_ != WindowLayer::kBackground;
  layer_surface_ = zwlr_layer_shell_v1_get_layer_surface(
      w_.layer_shell, surface_, output_,
      saver ? ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY : ZWLR_LAYER_SHELL_V1_LAYER_BACKGROUND, w_.voice->name.c_str());
  zwlr_layer_surface_v1_add_listener(layer_surface_, &kLayerListener, this);
  // Every edge and no size: the output's whole logical area. -1: over
  // panels too, moved by no one's exclusive zone.
  zwlr_layer_surface_v1_set_anchor(layer_surface_, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                               ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT |
                                               ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
  zwlr_layer_surface_v1_set_size(layer_surface_, 0, 0);
  zwlr_layer_surface_v1_set_exclusive_zone(layer_surface_, -1);
  zwlr_layer_surface_v1_set_keyboard_interactivity(layer_surface_, saver ? 1 : 0);
  if (!saver) {
    // A background takes no input: an empty input region lets every event
    // through to what lies under it.
    wl_region* none = wl_compositor_create_region(w_.compositor);
    wl_surface_set_input_region(surface_, none);
    wl_region_destroy(none);
  }
  role_ = Role::kLayer;
}

void WaylandWindow::Show(bool maximized) {
  if (closed_ || role_ != Role::kNone) return;
  const bool covers = covers_ && maximized;
  if (covers && window_layer_ != WindowLayer::kNormal && w_.layer_shell) {
    MakeLayer();
  } else if (covers && window_layer_ == WindowLayer::kBackground) {
    throw Error("EOSError", "the Wayland compositor has no layer shell to put a background on");
  } else if (covers) {
    // Said once, however many outputs get such a window.
    if (window_layer_ == WindowLayer::kSaver && !w_.told_no_layer_shell) {
      w_.voice->Tell(Notice::kNoLayerShell);
      w_.told_no_layer_shell = true;
    }
    MakeToplevel(true);
  } else if (w_.decoration_manager) {
    MakeToplevel(false);
  } else {
    // No decorations from the compositor: libdecor draws the title bar.
    MakeFrame();
  }
  // The first commit carries no buffer; the compositor answers with the
  // size it gives the surface, and only then may a buffer be attached.
  wl_surface_commit(surface_);
  w_.RoundTripUntil([&] { return configured_ || closed_; });
}

void WaylandWindow::Hide() {
  if (role_ == Role::kNone) return;
  // A surface without a buffer is unmapped; the role is made again on Show.
  DestroyRole();
  wl_surface_attach(surface_, nullptr, 0, 0);
  wl_surface_commit(surface_);
  buffers_.Unmapped();
}

void WaylandWindow::SetBounds(const Rect& outer) {
  // Where a window is, is the compositor's to say; its size is ours until
  // the compositor configures another.
  const bool resized = outer.Width() != rect_.Width() || outer.Height() != rect_.Height();
  rect_ = outer;
  if (resized && role_ != Role::kNone) events_.NativeResized(outer.Width(), outer.Height());
}

void WaylandWindow::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (toplevel_) xdg_toplevel_set_title(toplevel_, caption_.c_str());
  if (frame_) frame_->SetTitle(caption_);
}

Surface WaylandWindow::Framebuffer(int width, int height) {
  drawn_scale_ = scale_;
  return buffers_.Frame(width, height);
}

bool WaylandWindow::ApplyScale() {
  if (viewport_) {
    // The logical size the buffer covers, whatever its own size.
    const Size destination{rect_.Width(), rect_.Height()};
    if (destination.width > 0 && destination.height > 0 && !(destination == applied_destination_)) {
      wp_viewport_set_destination(viewport_, destination.width, destination.height);
      applied_destination_ = destination;
      return true;
    }
    return false;
  }
  const int buffer_scale = std::max(1, drawn_scale_.PerUnit() / PixelScale::kUnit);
  if (buffer_scale == applied_buffer_scale_) return false;
  wl_surface_set_buffer_scale(surface_, buffer_scale);
  applied_buffer_scale_ = buffer_scale;
  return true;
}

void WaylandWindow::Present(std::span<const Rect> rects) {
  if (closed_) return;
  const bool rescaled = configured_ && ApplyScale();
  // Before the first configure no buffer may go out: the frame waits.
  const bool committed = buffers_.Present(configured_ ? surface_ : nullptr, rects);
  // One commit applies the frame and the overlay's move or picture together;
  // a frame whose pixels the surface shows already still commits for the
  // overlay, or for a new scale of the same buffer.
  if ((overlay_changed_ || rescaled) && configured_) {
    if (!committed) wl_surface_commit(surface_);
    overlay_changed_ = false;
  }
}

Surface WaylandWindow::Overlay(int width, int height) {
  // Only at scale 1: a subsurface is placed in logical pixels, so at a larger
  // scale the car could only stand on every other pixel; it is copied there.
  if (!w_.subcompositor || !scale_.IsOne() || closed_ || width <= 0 || height <= 0) return {};
  if (!overlay_) overlay_ = std::make_unique<WaylandOverlay>(w_, surface_);
  return overlay_->Pixels(width, height);
}

void WaylandWindow::ShowOverlay(const Rect& place, bool repainted) {
  if (!overlay_ || closed_) return;
  // Under the overlay the frame's pixels are the widget layer's to restore
  // before it shows them again, so no buffer need learn them meanwhile.
  if (overlay_->Show(place, repainted)) overlay_changed_ = true;
}

void WaylandWindow::Configured(uint32_t serial, int logical_width, int logical_height) {
  if (layer_surface_) {
    zwlr_layer_surface_v1_ack_configure(layer_surface_, serial);
  } else if (xdg_surface_) {
    xdg_surface_ack_configure(xdg_surface_, serial);
    logical_width = pending_toplevel_.width;
    logical_height = pending_toplevel_.height;
  }
  Acked(logical_width, logical_height);
}

void WaylandWindow::Acked(int logical_width, int logical_height) {
  const bool first = !configured_;
  configured_ = true;
  // 0: the size is ours to choose (a toplevel's first configure).
  if (logical_width > 0 && logical_height > 0) {
    if (logical_width != rect_.Width() || logical_height != rect_.Height()) {
      rect_ = Rect::FromBounds(rect_.left, rect_.top, logical_width, logical_height);
      events_.NativeResized(logical_width, logical_height);
    }
  }
  // A frame made before the first configure goes out now.
  if (first) {
    ApplyScale();
    buffers_.Present(surface_, {});
  }
}

void WaylandWindow::ToplevelSize(int logical_width, int logical_height) {
  pending_toplevel_ = {logical_width, logical_height};
}

void WaylandWindow::LayerClosed() {
  // The output went away, or the compositor will not show the surface. A
  // run that follows the outputs replaces or drops the scene itself.
  closed_ = true;
  if (w_.monitors_changed) {
    w_.surface_closed = true;
    return;
  }
  events_.NativeDestroyed();
}

void WaylandWindow::Entered(wl_output* output) {
  // A window of our own is drawn at the scale of the output it appeared on.
  // Where the compositor tells a fractional scale, that one counts instead.
  if (role_ != Role::kToplevel || viewport_) return;
  if (const WaylandOutput* o = w_.OutputOf(output); o && o->scale != buffer_scale_) SetScale(o->scale);
}

void WaylandWindow::SetScale(int scale) {
  buffer_scale_ = scale;
  scale_ = PixelScale(scale * PixelScale::kUnit);
  events_.NativeScaleChanged();
}

void WaylandWindow::PreferredScale(int per_120) {
  const PixelScale scale(per_120);
  if (scale == scale_) return;
  scale_ = scale;
  events_.NativeScaleChanged();
}

void WaylandWindow::PointerEntered(double x, double y) {
  pointer_x_ = static_cast<int>(std::floor(x));
  pointer_y_ = static_cast<int>(std::floor(y));
}

void WaylandWindow::MouseMove(ShiftState shift, double x, double y) {
  PointerEntered(x, y);
  events_.NativeMouseMove(shift, pointer_x_, pointer_y_);
}

void WaylandWindow::MouseButton(ui::MouseButton button, bool pressed, ShiftState shift) {
  // A button carries no position on Wayland: the last motion's, or the enter's.
  if (pressed)
    events_.NativeMouseDown(button, shift, pointer_x_, pointer_y_);
  else
    events_.NativeMouseUp(button, shift, pointer_x_, pointer_y_);
}

}  // namespace ui
