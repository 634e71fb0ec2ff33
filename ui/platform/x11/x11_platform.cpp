#include "ui/platform/x11/x11_platform.h"

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>

#include "ui/error.h"
#include "ui/platform/x11/x11_internal.h"
#include "ui/platform/x11/x11_window.h"

namespace ui {

namespace {

// The self-pipe of the signal handler: one per process, as signals are.
volatile std::sig_atomic_t g_quit_signal = 0;
int g_signal_pipe = -1;

void OnQuitSignal(int) {
  g_quit_signal = 1;
  if (g_signal_pipe >= 0) {
    const char byte = 'q';
    [[maybe_unused]] const ssize_t n = write(g_signal_pipe, &byte, 1);
  }
}

int g_trapped_error = Success;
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
  std::fprintf(stderr, "X error: %s (request %d)\n", text, e->request_code);
  return 0;
}

void MakePipe(int fds[2]) {
  if (pipe(fds) != 0) throw Error("EOSError", "no pipe for the event loop");
  for (int i = 0; i < 2; ++i) {
    fcntl(fds[i], F_SETFL, fcntl(fds[i], F_GETFL) | O_NONBLOCK);
    fcntl(fds[i], F_SETFD, FD_CLOEXEC);
  }
}

void Drain(int fd) {
  char buffer[64];
  while (read(fd, buffer, sizeof buffer) > 0) {
  }
}

}  // namespace

int64_t MonotonicMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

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

void X11Platform::Impl::SetTimer(X11Window* window, int id, int interval_ms) {
  timers.Set({window, id}, interval_ms, MonotonicMs());
}

void X11Platform::Impl::KillTimer(X11Window* window, int id) { timers.Kill({window, id}); }

void X11Platform::Impl::KillTimers(X11Window* window) { timers.KillAll(window); }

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

X11Platform::X11Platform(const char* display_name, X11Presentation presentation)
    : impl_(std::make_unique<Impl>()), presentation_(presentation) {
  Impl& x = *impl_;
  x.display = XOpenDisplay(display_name);
  if (!x.display) {
    const char* name = display_name ? display_name : std::getenv("DISPLAY");
    throw Error("EOSError", std::string("cannot open the display \"") + (name ? name : "") + "\"");
  }
  XSetErrorHandler(ReportError);
  x.screen = DefaultScreen(x.display);
  x.primary = PrimaryMonitor(x.display, x.screen);
  x.dpi = DpiFromResources(XResourceManagerString(x.display));
  x.shm_offered = XShmQueryExtension(x.display);
  x.wm_protocols = XInternAtom(x.display, "WM_PROTOCOLS", False);
  x.wm_delete_window = XInternAtom(x.display, "WM_DELETE_WINDOW", False);
  x.net_wm_name = XInternAtom(x.display, "_NET_WM_NAME", False);
  x.net_wm_state = XInternAtom(x.display, "_NET_WM_STATE", False);
  x.net_wm_state_fullscreen = XInternAtom(x.display, "_NET_WM_STATE_FULLSCREEN", False);
  x.utf8_string = XInternAtom(x.display, "UTF8_STRING", False);
  x.motif_wm_hints = XInternAtom(x.display, "_MOTIF_WM_HINTS", False);
  MakePipe(x.wake_pipe);
}

X11Platform::~X11Platform() {
  Impl& x = *impl_;
  if (g_signal_pipe == x.wake_pipe[1]) g_signal_pipe = -1;
  if (x.invisible_cursor) XFreeCursor(x.display, x.invisible_cursor);
  XCloseDisplay(x.display);
  close(x.wake_pipe[0]);
  close(x.wake_pipe[1]);
}

void X11Platform::QuitOnSignals() {
  g_signal_pipe = impl_->wake_pipe[1];
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
  // A server that went away is Xlib's I/O error (a message, exit code 1), not
  // a silent death by SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
}

NativeHandle X11Platform::RootWindowHandle() const { return RootWindow(impl_->display, impl_->screen); }

ScreenInfo X11Platform::Screen() {
  ScreenInfo s;
  s.width = impl_->primary.Width();
  s.height = impl_->primary.Height();
  s.dpi = impl_->dpi;
  return s;
}

std::unique_ptr<NativeWindow> X11Platform::CreateNativeWindow(const CreateParams& params, WindowEvents& events) {
  return std::make_unique<X11Window>(*impl_, presentation_, params, events);
}

void X11Platform::RunMessageLoop() {
  RunModalLoop([] { return false; });
  // The quit is spent on this loop, as WM_QUIT is: a program that runs a
  // fresh loop afterwards (a scene started again) gets a working one.
  impl_->quit = false;
}

void X11Platform::RunModalLoop(const std::function<bool()>& done) {
  Impl& x = *impl_;
  Display* d = x.display;
  const int connection = ConnectionNumber(d);
  // Whether the connection may hold unread input. Reading an empty socket
  // costs system calls on every tick, so it is read only at the start and
  // after poll() says so; events Xlib read while sending are in its queue.
  bool readable = true;
  for (;;) {
    if (g_quit_signal) x.quit = true;
    if (x.quit || done()) return;
    if (XEventsQueued(d, readable ? QueuedAfterFlush : QueuedAlready) > 0) {
      XEvent event;
      XNextEvent(d, &event);
      const Window target = event.type == DestroyNotify ? event.xdestroywindow.window : event.xany.window;
      auto it = x.windows.find(target);
      if (it != x.windows.end()) it->second->HandleEvent(event);
      continue;
    }
    readable = false;
    const int64_t now = MonotonicMs();
    if (const auto due = x.timers.TakeDue(now)) {
      due->first->Tick(due->second);
      continue;
    }
    // What the handlers asked of the server goes before the sleep.
    XFlush(d);
    if (XEventsQueued(d, QueuedAlready) > 0) continue;
    const auto wake = x.timers.NextWake();
    const int timeout = wake ? static_cast<int>(std::clamp<int64_t>(*wake - now, 0, 1 << 30)) : -1;
    pollfd fds[2] = {{connection, POLLIN, 0}, {x.wake_pipe[0], POLLIN, 0}};
    const int n = poll(fds, 2, timeout);
    if (n < 0 && errno != EINTR) throw Error("EOSError", "the event loop's poll failed");
    if (n > 0 && (fds[0].revents & (POLLHUP | POLLERR))) {
      // The server went away: nothing is left to draw into.
      x.quit = true;
    }
    readable = n > 0 && (fds[0].revents & POLLIN) != 0;
    if (n > 0 && (fds[1].revents & POLLIN)) Drain(x.wake_pipe[0]);
  }
}

void X11Platform::PostQuit() {
  impl_->quit = true;
  const char byte = 'q';
  [[maybe_unused]] const ssize_t n = write(impl_->wake_pipe[1], &byte, 1);
}

void X11Platform::ShowMessageBox(NativeHandle, const std::string& text, const std::string& caption,
                                 MessageBoxIcon) {
  // Only reached without an application to draw the box (an error before any
  // window): told on stderr instead.
  std::string program = ProgramFilePath();
  program = program.substr(program.find_last_of('/') + 1);
  std::fprintf(stderr, "%s: %s: %s\n", program.c_str(), caption.c_str(), text.c_str());
}

int X11Platform::ShowCursor(bool show) {
  Impl& x = *impl_;
  const bool hidden_before = x.cursor_count < 0;
  x.cursor_count += show ? 1 : -1;
  if (hidden_before != (x.cursor_count < 0)) {
    for (const auto& [id, window] : x.windows)
      if (window->Owned()) x.ApplyCursor(id);
    XFlush(x.display);
  }
  return x.cursor_count;
}

std::string X11Platform::ProgramFilePath() {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

int64_t X11Platform::TimeOfDayMs() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  std::tm local{};
  localtime_r(&t.tv_sec, &local);
  return ((static_cast<int64_t>(local.tm_hour) * 60 + local.tm_min) * 60 + local.tm_sec) * 1000 +
         t.tv_nsec / 1000000;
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
  *rect = Rect::FromBounds(x, y, a.width, a.height);
  return true;
}

bool X11Platform::IsWindow(NativeHandle window) {
  Rect unused;
  return window != 0 && GetWindowRect(window, &unused);
}

TextRasterizer& X11Platform::Text() {
  if (!text_) text_ = CreateFreeTypeRasterizer();
  return *text_;
}

}  // namespace ui
