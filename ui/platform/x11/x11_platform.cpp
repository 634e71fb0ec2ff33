#include "ui/platform/x11/x11_platform.h"

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "ui/error.h"
#include "ui/platform/x11/x11_internal.h"
#include "ui/platform/x11/x11_window.h"

namespace ui {

namespace {

int g_trapped_error = Success;
const ProgramVoice* g_voice = nullptr;  // SetConnectionVoice
int RecordError(Display*, XErrorEvent* e) {
  if (g_trapped_error == Success) g_trapped_error = e->error_code;
  return 0;
}

// Outside a trap: a request about a window that went away meanwhile (a host's
// window between its end and our hearing of it) is expected; others are told.
int ReportError(Display* d, XErrorEvent* e) {
  if (e->error_code == BadWindow || e->error_code == BadDrawable) return 0;
  char text[256];
  XGetErrorText(d, e->error_code, text, sizeof text);
  if (g_voice) g_voice->Tell(Notice::kDisplayError, text, std::to_string(e->request_code));
  return 0;
}

// A server that went away (it ended, the network dropped) leaves nothing to
// draw into and no way to clean up on it: the program ends at once, saying
// so in its own words instead of Xlib's, with the status of an error.
[[noreturn]] void LostConnection(Display* display) {
  const char* name = display ? DisplayString(display) : nullptr;
  if (g_voice) g_voice->Tell(Notice::kConnectionLost, name ? name : "");
  std::exit(1);
}

}  // namespace

int OnLostConnection(Display* display) { LostConnection(display); }

void SetConnectionVoice(const ProgramVoice* voice) { g_voice = voice; }

const ProgramVoice* ConnectionVoice() { return g_voice; }

int TrapErrors(Display* display, const std::function<void()>& f) {
  XSync(display, False);
  g_trapped_error = Success;
  XErrorHandler previous = XSetErrorHandler(RecordError);
  f();
  XSync(display, False);
  XSetErrorHandler(previous);
  const int error = g_trapped_error;
  g_trapped_error = Success;
  return error;
}

Rect X11Platform::Impl::MonitorRect(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= monitors.size()) return primary;
  return monitors[static_cast<size_t>(index)];
}

Cursor X11Platform::Impl::InvisibleCursor() {
  if (!invisible_cursor) {
    const char empty = 0;
    const Pixmap pixmap = XCreateBitmapFromData(display, RootWindow(display, screen), &empty, 1, 1);
    XColor black{};
    invisible_cursor = XCreatePixmapCursor(display, pixmap, pixmap, &black, &black, 0, 0);
    XFreePixmap(display, pixmap);
  }
  return invisible_cursor;
}

void X11Platform::Impl::ApplyCursor(Window window) const {
  if (cursor_count < 0)
    XDefineCursor(display, window, const_cast<Impl*>(this)->InvisibleCursor());
  else
    XUndefineCursor(display, window);
}

// The connection as the loop's event source. Reading an empty socket costs
// system calls on every tick, so it is read only at the start of a loop and
// after poll() says it has input; events Xlib read while sending are in its
// queue either way.
class X11Platform::Connection : public posix::EventSource {
 public:
  explicit Connection(Impl& x) : x_(x) {}
  void Start() { readable_ = true; }
  int Fd() const override { return ConnectionNumber(x_.display); }
  bool DispatchQueued() override {
    if (XEventsQueued(x_.display, readable_ ? QueuedAfterFlush : QueuedAlready) <= 0) {
      readable_ = false;
      return false;
    }
    XEvent event;
    XNextEvent(x_.display, &event);
    if (x_.MonitorEvent(event)) return true;
    const Window target = event.type == DestroyNotify ? event.xdestroywindow.window : event.xany.window;
    auto it = x_.windows.find(target);
    if (it != x_.windows.end()) it->second->HandleEvent(event);
    return true;
  }
  bool PrepareToWait() override {
    // What the handlers asked of the server goes before the sleep.
    XFlush(x_.display);
    return XEventsQueued(x_.display, QueuedAlready) == 0;
  }
  void Waited(short revents) override {
    if (revents & (POLLHUP | POLLERR)) LostConnection(x_.display);
    readable_ = (revents & POLLIN) != 0;
  }

 private:
  Impl& x_;
  bool readable_ = true;
};

X11Platform::X11Platform(ProgramVoice voice, const char* display_name, X11Presentation presentation)
    : PosixPlatform(std::move(voice)), impl_(std::make_unique<Impl>()), presentation_(presentation) {
  Impl& x = *impl_;
  x.loop = &loop_;
  x.voice = &voice_;
  x.grab_retry = std::make_unique<Impl::GrabRetry>(x);
  connection_ = std::make_unique<Connection>(x);
  x.display = XOpenDisplay(display_name);
  if (!x.display) {
    const char* name = display_name ? display_name : std::getenv("DISPLAY");
    throw Error("EOSError", std::string("cannot open the display \"") + (name ? name : "") + "\"");
  }
  SetConnectionVoice(&voice_);
  XSetErrorHandler(ReportError);
  XSetIOErrorHandler(OnLostConnection);
  x.screen = DefaultScreen(x.display);
  x.monitors = MonitorRects(x.display, x.screen);
  x.primary = x.monitors.front();
  x.origin_x = x.primary.left;
  x.origin_y = x.primary.top;
  x.dpi = DpiFromResources(XResourceManagerString(x.display));
  x.scale = PixelScale(x.dpi * PixelScale::kUnit / 96);
  x.shm_offered = XShmQueryExtension(x.display);
  x.wm_protocols = XInternAtom(x.display, "WM_PROTOCOLS", False);
  x.wm_delete_window = XInternAtom(x.display, "WM_DELETE_WINDOW", False);
  x.net_wm_name = XInternAtom(x.display, "_NET_WM_NAME", False);
  x.net_wm_icon_name = XInternAtom(x.display, "_NET_WM_ICON_NAME", False);
  x.net_wm_pid = XInternAtom(x.display, "_NET_WM_PID", False);
  x.net_wm_icon = XInternAtom(x.display, "_NET_WM_ICON", False);
  x.net_wm_state = XInternAtom(x.display, "_NET_WM_STATE", False);
  x.net_wm_state_fullscreen = XInternAtom(x.display, "_NET_WM_STATE_FULLSCREEN", False);
  x.utf8_string = XInternAtom(x.display, "UTF8_STRING", False);
  x.motif_wm_hints = XInternAtom(x.display, "_MOTIF_WM_HINTS", False);
}

X11Platform::~X11Platform() {
  Impl& x = *impl_;
  if (x.invisible_cursor) XFreeCursor(x.display, x.invisible_cursor);
  XCloseDisplay(x.display);
  if (ConnectionVoice() == &voice_) SetConnectionVoice(nullptr);
}

NativeHandle X11Platform::DefaultHostWindow() { return RootWindow(impl_->display, impl_->screen); }

std::vector<MonitorInfo> X11Platform::Monitors() {
  const Impl& x = *impl_;
  // As Windows tells them: the primary monitor's corner is (0, 0), where it
  // was at the start. In logical pixels at 96 DPI, drawn at Xft.dpi / 96, as
  // on Wayland: a screen of 3840 x 2160 at Xft.dpi 192 shows the scene of
  // 1920 x 1080, sharper.
  std::vector<MonitorInfo> monitors;
  for (const Rect& r : x.monitors)
    monitors.push_back({x.scale.UnmapCover(Rect{r.left - x.origin_x, r.top - x.origin_y, r.right - x.origin_x,
                                                r.bottom - x.origin_y}),
                        96, x.scale.Factor()});
  return monitors;
}

void X11Platform::WatchMonitors(std::function<void()> changed) { impl_->WatchMonitors(std::move(changed)); }

ScreenInfo X11Platform::Screen() {
  ScreenInfo s;
  s.width = impl_->scale.UnmapCover(impl_->primary.Width());
  s.height = impl_->scale.UnmapCover(impl_->primary.Height());
  return s;
}

std::unique_ptr<NativeWindow> X11Platform::CreateNativeWindow(const CreateParams& params, WindowEvents& events) {
  return std::make_unique<X11Window>(*impl_, presentation_, params, events);
}

void X11Platform::RunModalLoop(const std::function<bool()>& done) {
  connection_->Start();
  RunLoop(*connection_, done);
}

void X11Platform::SetApplicationIcon(std::span<const IconPicture> pictures) {
  Impl& x = *impl_;
  x.icon = IconProperty(pictures);
  for (const auto& [id, window] : x.windows)
    if (window->TopLevel()) SetIconProperty(x, id);
  XFlush(x.display);
}

int X11Platform::ShowCursor(bool show) {
  Impl& x = *impl_;
  const bool hidden_before = x.cursor_count < 0;
  x.cursor_count += show ? 1 : -1;
  if (hidden_before != (x.cursor_count < 0)) {
    for (const auto& [id, window] : x.windows)
      if (window->Owned()) x.ApplyCursor(id);
    x.UpdateGrabCursor();
    XFlush(x.display);
  }
  return x.cursor_count;
}

bool X11Platform::GetWindowRect(NativeHandle window, Rect* rect) {
  Display* d = impl_->display;
  XWindowAttributes a{};
  Status ok = 0;
  int x = 0, y = 0;
  Window child = 0;
  const int error = TrapErrors(d, [&] {
    ok = XGetWindowAttributes(d, static_cast<Window>(window), &a);
    if (ok) XTranslateCoordinates(d, static_cast<Window>(window), a.root, 0, 0, &x, &y, &child);
  });
  if (error != Success || !ok) return false;
  *rect = impl_->scale.UnmapCover(Rect::FromBounds(x, y, a.width, a.height));
  return true;
}

bool X11Platform::IsWindow(NativeHandle window) {
  Rect unused;
  return window != 0 && GetWindowRect(window, &unused);
}


}  // namespace ui
