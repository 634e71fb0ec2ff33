// The title bar and close button of a window of its own on Wayland. Where the
// compositor offers zxdg_decoration_manager_v1 it draws them (ServerDecoration,
// on the window's own xdg toplevel); where it does not (GNOME's has none),
// libdecor draws them around the surface (ClientFrame), and then the frame
// owns the xdg toplevel: its configure gives the size, its close the close
// request. Full-screen surfaces get neither.
#pragma once
#include <wayland-client.h>

#include <string>

struct libdecor;
struct libdecor_frame;
struct xdg_toplevel;
struct zxdg_decoration_manager_v1;
struct zxdg_toplevel_decoration_v1;

namespace ui {

class WaylandWindow;

// Asks the compositor to decorate a toplevel; made before its first commit
// and gone before the toplevel is.
class ServerDecoration {
 public:
  ServerDecoration(zxdg_decoration_manager_v1* manager, xdg_toplevel* toplevel);
  ~ServerDecoration();
  ServerDecoration(const ServerDecoration&) = delete;
  ServerDecoration& operator=(const ServerDecoration&) = delete;

 private:
  zxdg_toplevel_decoration_v1* decoration_;
};

// libdecor's context on the platform's connection: its plugin draws every
// frame of the program. Its events come on the display's default queue, so
// the program's own loop dispatches them.
class DecorationContext {
 public:
  explicit DecorationContext(wl_display* display);
  ~DecorationContext();
  DecorationContext(const DecorationContext&) = delete;
  DecorationContext& operator=(const DecorationContext&) = delete;
  libdecor* get() const { return context_; }
  // Raises ui::Error with what libdecor reported since the last call, if anything.
  static void RaiseReported();

 private:
  libdecor* context_;
};

// A window of its own as a libdecor frame: the toplevel, with its title, the
// program's app id, its least content size (logical pixels) and the
// decorations around it, mapped on construction.
class ClientFrame {
 public:
  ClientFrame(const DecorationContext& context, wl_surface* surface, WaylandWindow& window, const std::string& title,
              const std::string& app_id, int min_width, int min_height);
  ~ClientFrame();
  ClientFrame(const ClientFrame&) = delete;
  ClientFrame& operator=(const ClientFrame&) = delete;
  void SetTitle(const std::string& title);

 private:
  libdecor_frame* frame_;
};

}  // namespace ui
