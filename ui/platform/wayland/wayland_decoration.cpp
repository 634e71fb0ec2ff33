#include "ui/platform/wayland/wayland_decoration.h"

#include <libdecor.h>

#include "ui/error.h"
#include "ui/platform/wayland/wayland_window.h"
#include "ui/text/text_rasterizer.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"

namespace ui {

namespace {

// What libdecor reported, kept until the loop can raise it: its callback
// runs inside libwayland's dispatch, which an exception must not cross.
std::string g_reported;

void DecorationConfigure(void*, zxdg_toplevel_decoration_v1*, uint32_t) {
  // client_side: a compositor that will not draw them. It offered the
  // manager, so it has decorations of its own for windows that ask; nothing
  // else to do but show the window as it is.
}
const zxdg_toplevel_decoration_v1_listener kDecorationListener = {DecorationConfigure};

void ContextError(libdecor*, libdecor_error, const char* message) {
  if (g_reported.empty()) g_reported = message ? message : "an unknown error";
}
libdecor_interface kContextInterface = {ContextError};

WaylandWindow& Of(void* data) { return *static_cast<WaylandWindow*>(data); }

void FrameConfigure(libdecor_frame* frame, libdecor_configuration* configuration, void* data) {
  WaylandWindow& window = Of(data);
  // No size: the window's own, as on the first configure of a floating one.
  int width = 0, height = 0;
  if (!libdecor_configuration_get_content_size(configuration, frame, &width, &height) || width <= 0 || height <= 0) {
    const Size own = window.LogicalSize();
    width = own.width;
    height = own.height;
  }
  libdecor_state* state = libdecor_state_new(width, height);
  libdecor_frame_commit(frame, state, configuration);
  libdecor_state_free(state);
  window.Acked(width, height);
}
void FrameClose(libdecor_frame*, void* data) { Of(data).CloseRequested(); }
void FrameCommit(libdecor_frame*, void* data) { wl_surface_commit(Of(data).WlSurface()); }
void FrameDismissPopup(libdecor_frame*, const char*, void*) {}
libdecor_frame_interface kFrameInterface = {FrameConfigure, FrameClose, FrameCommit, FrameDismissPopup};

}  // namespace

ServerDecoration::ServerDecoration(zxdg_decoration_manager_v1* manager, xdg_toplevel* toplevel)
    : decoration_(zxdg_decoration_manager_v1_get_toplevel_decoration(manager, toplevel)) {
  zxdg_toplevel_decoration_v1_add_listener(decoration_, &kDecorationListener, nullptr);
  zxdg_toplevel_decoration_v1_set_mode(decoration_, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
}

ServerDecoration::~ServerDecoration() { zxdg_toplevel_decoration_v1_destroy(decoration_); }

DecorationContext::DecorationContext(wl_display* display) : context_(libdecor_new(display, &kContextInterface)) {
  // Its plugin's captions come through pango, which holds fontconfig's
  // caches until the process ends.
  KeepFontconfigAtExit();
  if (!context_) throw Error("EOSError", "libdecor could not start, so a window would have no title bar");
  RaiseReported();
}

DecorationContext::~DecorationContext() { libdecor_unref(context_); }

void DecorationContext::RaiseReported() {
  if (g_reported.empty()) return;
  const std::string message = "the window's decorations (libdecor): " + g_reported;
  g_reported.clear();
  throw Error("EOSError", message);
}

ClientFrame::ClientFrame(const DecorationContext& context, wl_surface* surface, WaylandWindow& window,
                         const std::string& title, const std::string& app_id, int min_width, int min_height)
    : frame_(libdecor_decorate(context.get(), surface, &kFrameInterface, &window)) {
  if (!frame_) throw Error("EOSError", "libdecor made no frame for the window");
  libdecor_frame_set_title(frame_, title.c_str());
  libdecor_frame_set_app_id(frame_, app_id.c_str());
  if (min_width > 0 || min_height > 0) libdecor_frame_set_min_content_size(frame_, min_width, min_height);
  libdecor_frame_map(frame_);
}

ClientFrame::~ClientFrame() { libdecor_frame_unref(frame_); }

void ClientFrame::SetTitle(const std::string& title) { libdecor_frame_set_title(frame_, title.c_str()); }

}  // namespace ui
