// The native window of a form on Wayland: a wl_surface with the role its
// form asks for (an xdg-shell toplevel with a title bar, or a layer surface
// covering one output, or an xdg-shell full-screen toplevel where the
// compositor has no layer shell), its wl_shm buffers, its scale, and the
// input the seat hands it. Its size and its input are logical pixels; its
// buffers are of the scale's device pixels.
#pragma once
#include <wayland-client.h>

#include <memory>
#include <span>
#include <string>

#include "ui/platform/wayland/shm_buffers.h"
#include "ui/platform/wayland/wayland_decoration.h"
#include "ui/platform/wayland/wayland_overlay.h"
#include "ui/platform/wayland/wayland_internal.h"

struct wp_fractional_scale_v1;
struct wp_viewport;
struct xdg_surface;
struct xdg_toplevel;
struct zwlr_layer_surface_v1;

namespace ui {

class WaylandWindow : public TimerWindow {
 public:
  WaylandWindow(WaylandPlatform::Impl& w, const CreateParams& params, WindowEvents& events);
  ~WaylandWindow() override;

  NativeHandle Handle() const override { return closed_ ? 0 : handle_; }
  void Show(bool maximized) override;
  void Hide() override;
  void SetBounds(const Rect& outer) override;
  Rect WindowRect() const override { return rect_; }
  Size ClientSize() const override { return {rect_.Width(), rect_.Height()}; }
  PixelScale Scale() const override { return scale_; }
  void SetCaption(const std::string& caption) override;
  Surface Framebuffer(int width, int height) override;
  void Present(std::span<const Rect> rects) override;
  Surface Overlay(int width, int height) override;
  void ShowOverlay(const Rect& place, bool repainted) override;
  bool OverlayAboveFrame() const override { return true; }  // a synchronized subsurface

  wl_surface* WlSurface() const { return surface_; }
  // From the seat.
  void Focused() { events_.NativeFocus(); }
  void KeyDown(uint16_t key, ShiftState shift) { events_.NativeKeyDown(key, shift); }
  void PointerEntered(double x, double y);
  void MouseMove(ShiftState shift, double x, double y);
  void MouseButton(ui::MouseButton button, bool pressed, ShiftState shift);

  // Protocol callbacks.
  void Configured(uint32_t serial, int logical_width, int logical_height);
  // After the configure of this size is acknowledged (0: the size is ours).
  void Acked(int logical_width, int logical_height);
  Size LogicalSize() const { return {rect_.Width(), rect_.Height()}; }
  void ToplevelSize(int logical_width, int logical_height);
  void CloseRequested() { events_.NativeCloseRequest(); }
  void LayerClosed();
  void Entered(wl_output* output);
  void PreferredScale(int per_120);

 private:
  enum class Role { kNone, kToplevel, kFullScreenToplevel, kLayer };
  void MakeToplevel(bool fullscreen);
  void MakeFrame();
  Size LogicalMinSize() const;
  void MakeLayer();
  // The output's integer scale, where there is no fractional one.
  void SetScale(int scale);
  // The scale the next buffer was drawn at goes out with it: a buffer of
  // one scale never meets the buffer scale or the viewport of another.
  bool ApplyScale();  // true when it changed what the next commit applies
  void DestroyRole();

  WaylandPlatform::Impl& w_;
  WindowEvents& events_;
  NativeHandle handle_;
  std::string caption_;
  Size min_client_;  // logical; 0: none asked for
  bool covers_ = false;  // a borderless top-level form: shown maximized, it covers an output
  WindowLayer window_layer_;
  wl_output* output_ = nullptr;  // the output it covers
  PixelScale scale_;
  int buffer_scale_ = 1;       // wl_surface.set_buffer_scale's, without a viewport
  PixelScale drawn_scale_;     // of the buffer handed out last
  int applied_buffer_scale_ = 1;
  Size applied_destination_;   // the viewport's, as last set
  Rect rect_;  // logical; a window's position is the compositor's
  wl_surface* surface_ = nullptr;
  Role role_ = Role::kNone;
  xdg_surface* xdg_surface_ = nullptr;
  xdg_toplevel* toplevel_ = nullptr;
  zwlr_layer_surface_v1* layer_surface_ = nullptr;
  wp_fractional_scale_v1* fractional_scale_ = nullptr;  // with viewport_, or neither
  wp_viewport* viewport_ = nullptr;
  // A window of its own's title bar: the compositor's, or libdecor's frame,
  // which then owns the toplevel in place of xdg_surface_ and toplevel_.
  std::unique_ptr<ServerDecoration> server_decoration_;
  std::unique_ptr<ClientFrame> frame_;
  bool configured_ = false;
  bool closed_ = false;  // the compositor will show it no more
  Size pending_toplevel_;  // logical, from the toplevel's configure; 0: ours
  int pointer_x_ = 0, pointer_y_ = 0;  // where the pointer is, in logical pixels
  ShmBuffers buffers_;
  std::unique_ptr<WaylandOverlay> overlay_;  // made when the form first asks for it
  bool overlay_changed_ = false;             // moved or repainted: the next commit applies it
};

}  // namespace ui
