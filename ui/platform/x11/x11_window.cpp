#include "ui/platform/x11/x11_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>

#include "ui/error.h"

namespace ui {

namespace {

constexpr long kOwnWindowEvents = ExposureMask | StructureNotifyMask | KeyPressMask | ButtonPressMask |
                                  ButtonReleaseMask | PointerMotionMask | FocusChangeMask;
// A host's window: we learn its size, its exposures and its end; its input
// stays the host's.
constexpr long kHostWindowEvents = ExposureMask | StructureNotifyMask;

[[noreturn]] void NoSuchWindow() { throw Error("EOSError", "ウィンドウ ハンドルが無効です。"); }

}  // namespace

X11Window::X11Window(X11Platform::Impl& x, X11Presentation presentation, const CreateParams& params,
                     WindowEvents& events)
    : TimerWindow(x.loop->timers, events), x_(x), presentation_(presentation), events_(events) {
  Display* d = x_.display;
  if (params.fills_parent && params.parent) {
    owned_ = false;
    window_ = static_cast<Window>(params.parent);
    XWindowAttributes a{};
    Status ok = 0;
    if (TrapErrors(d, [&] { ok = XGetWindowAttributes(d, window_, &a); }) != Success || !ok) NoSuchWindow();
    UseVisual(a.visual, a.depth);
    rect_ = {0, 0, a.width, a.height};
    if (TrapErrors(d, [&] { XSelectInput(d, window_, kHostWindowEvents); }) != Success) NoSuchWindow();
  } else {
    UseVisual(DefaultVisual(d, x_.screen), DefaultDepth(d, x_.screen));
    const Window parent = params.parent ? static_cast<Window>(params.parent) : RootWindow(d, x_.screen);
    rect_ = x_.scale.Map(params.bounds);
    if (!params.parent) {
      origin_x_ = x_.origin_x;
      origin_y_ = x_.origin_y;
      monitor_ = params.monitor;
      saver_ = params.layer == WindowLayer::kSaver;
      if (saver_) rect_ = OnMonitor();
    }
    XSetWindowAttributes sa{};
    sa.background_pixmap = None;  // our frame paints every pixel; no flash of a background
    sa.border_pixel = 0;
    sa.event_mask = kOwnWindowEvents;
    sa.colormap = DefaultColormap(d, x_.screen);
    // A saver is over everything on its monitor whether or not a window
    // manager runs, and none moves, frames or stacks it.
    sa.override_redirect = saver_ ? True : False;
    const int status = TrapErrors(d, [&] {
      window_ = XCreateWindow(d, parent, rect_.left + origin_x_, rect_.top + origin_y_,
                              static_cast<unsigned>(std::max(1, rect_.Width())),
                              static_cast<unsigned>(std::max(1, rect_.Height())), 0, depth_, InputOutput, visual_,
                              CWBackPixmap | CWBorderPixel | CWEventMask | CWColormap | CWOverrideRedirect, &sa);
    });
    if (status != Success || !window_) NoSuchWindow();
    if (!params.parent) {
      top_level_ = true;
      SetTopLevelProperties(x_, window_, params);
      SetCaption(params.caption);
    }
    x_.ApplyCursor(window_);
  }
  gc_ = XCreateGC(d, window_, 0, nullptr);
  x_.windows[window_] = this;
}

X11Window::~X11Window() {
  Display* d = x_.display;
  if (saver_) x_.LeaveGrab(this);
  if (window_) {
    auto it = x_.windows.find(window_);
    if (it != x_.windows.end() && it->second == this) x_.windows.erase(it);
  }
  FreeImage();
  if (gc_) XFreeGC(d, gc_);
  if (window_ && !destroyed_) {
    if (owned_)
      XDestroyWindow(d, window_);
    else
      TrapErrors(d, [&] { XSelectInput(d, window_, NoEventMask); });
  }
  XFlush(d);
}

void X11Window::UseVisual(Visual* visual, int depth) {
  format_.emplace(visual, depth);
  visual_ = visual;
  depth_ = depth;
}

Rect X11Window::OnMonitor() const {
  const Rect m = x_.MonitorRect(monitor_);
  return {m.left - origin_x_, m.top - origin_y_, m.right - origin_x_, m.bottom - origin_y_};
}

void X11Window::Show(bool maximized) {
  if (!owned_ || destroyed_) return;
  Display* d = x_.display;
  if (saver_) {
    SetDeviceBounds(OnMonitor());
    XMapRaised(d, window_);
    x_.JoinGrab(this);
    XFlush(d);
    return;
  }
  if (maximized && top_level_) {
    // Over the whole monitor, also under a window manager.
    XChangeProperty(d, window_, x_.net_wm_state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&x_.net_wm_state_fullscreen), 1);
    SetDeviceBounds(OnMonitor());
  }
  XMapRaised(d, window_);
  XFlush(d);
}

void X11Window::Hide() {
  if (!owned_ || destroyed_) return;
  if (saver_) x_.LeaveGrab(this);
  XUnmapWindow(x_.display, window_);
  XFlush(x_.display);
}

void X11Window::SetDeviceBounds(const Rect& outer) {
  // A host's window keeps the size its host gives it.
  if (!owned_ || destroyed_) return;
  const bool resized = outer.Width() != rect_.Width() || outer.Height() != rect_.Height();
  rect_ = outer;
  XMoveResizeWindow(x_.display, window_, outer.left + origin_x_, outer.top + origin_y_,
                    static_cast<unsigned>(std::max(1, outer.Width())), static_cast<unsigned>(std::max(1, outer.Height())));
  // The form expects the new client size at once, as Windows reports it
  // during the move; the server's ConfigureNotify then changes nothing.
  if (resized) events_.NativeResized(x_.scale.UnmapCover(outer.Width()), x_.scale.UnmapCover(outer.Height()));
}

void X11Window::SetCaption(const std::string& caption) {
  if (!owned_ || destroyed_) return;
  SetCaptionProperties(x_, window_, caption);
}

// An XImage in memory shared with the server, or none where the server
// cannot see ours (a remote display).
bool X11Window::MakeSharedImage(SharedImage& out, int width, int height) {
  Display* d = x_.display;
  out.image = XShmCreateImage(d, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr, &out.shm,
                              static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (!out.image) return false;
  out.shm.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(out.image->bytes_per_line) * static_cast<size_t>(height),
                         IPC_CREAT | 0600);
  void* memory = out.shm.shmid >= 0 ? shmat(out.shm.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
  bool attached = false;
  if (memory != reinterpret_cast<void*>(-1)) {
    out.shm.shmaddr = out.image->data = static_cast<char*>(memory);
    out.shm.readOnly = False;
    Status ok = 0;
    const int error = TrapErrors(d, [&] { ok = XShmAttach(d, &out.shm); });
    attached = error == Success && ok;
  }
  // Removed now, freed when both sides have detached.
  if (out.shm.shmid >= 0) shmctl(out.shm.shmid, IPC_RMID, nullptr);
  if (!attached) {
    if (memory != reinterpret_cast<void*>(-1)) shmdt(memory);
    out.image->data = nullptr;
    XDestroyImage(out.image);
    out.image = nullptr;
  }
  return attached;
}

void X11Window::FreeSharedImage(SharedImage& picture) {
  if (!picture.image) return;
  XShmDetach(x_.display, &picture.shm);
  XSync(x_.display, False);
  shmdt(picture.shm.shmaddr);
  picture.image->data = nullptr;
  XDestroyImage(picture.image);
  picture.image = nullptr;
}

void X11Window::MakeFrameImage(int width, int height) {
  if (presentation_ == X11Presentation::kSharedMemoryWhenOffered && x_.shm_offered &&
      !MakeSharedImage(frame_, width, height)) {
    // A server that cannot see our memory (a remote display): plain puts from now on.
    x_.shm_offered = false;
  }
  if (frame_.image) return;
  plain_image_ = XCreateImage(x_.display, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                              static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
  if (!plain_image_) throw Error("EOSError", "the window's framebuffer could not be made");
  // Our pixels are in this machine's order; Xlib swaps for a server of the other.
  plain_image_->byte_order = NativeByteOrder();
  plain_image_->data = static_cast<char*>(
      std::calloc(static_cast<size_t>(plain_image_->bytes_per_line) * static_cast<size_t>(height), 1));
  if (!plain_image_->data) {
    XDestroyImage(plain_image_);
    plain_image_ = nullptr;
    throw std::bad_alloc();
  }
}

Surface X11Window::Framebuffer(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  const XImage* image = Image();
  if (!image || image->width != width || image->height != height) {
    FreeImage();
    MakeFrameImage(width, height);
    image = Image();
    if (image->bits_per_pixel % 8 != 0) {
      const int bits = image->bits_per_pixel;
      FreeImage();
      throw Error("EOSError", "the window's visual keeps " + std::to_string(bits) + " bits per pixel");
    }
    if (!format_->SameAsWords(*image))
      frame_words_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  }
  return FrameSurface();
}

Surface X11Window::FrameSurface() {
  XImage* image = Image();
  if (frame_words_.empty())
    return Surface{reinterpret_cast<uint32_t*>(image->data), image->width, image->height, image->bytes_per_line / 4};
  return Surface{frame_words_.data(), image->width, image->height, image->width};
}

Surface X11Window::Overlay(int width, int height) {
  // Only through shared memory: over the wire it would save nothing.
  if (!frame_.image || width <= 0 || height <= 0) return {};
  if (!overlay_.image || overlay_.image->width != width || overlay_.image->height != height) {
    FreeSharedImage(overlay_);
    overlay_words_ = {};
    overlay_place_ = {};
    if (!MakeSharedImage(overlay_, width, height)) return {};
    if (!format_->SameAsWords(*overlay_.image))
      overlay_words_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  }
  return OverlaySurface();
}

Surface X11Window::OverlaySurface() {
  XImage* image = overlay_.image;
  if (overlay_words_.empty())
    return Surface{reinterpret_cast<uint32_t*>(image->data), image->width, image->height, image->bytes_per_line / 4};
  return Surface{overlay_words_.data(), image->width, image->height, image->width};
}

void X11Window::ShowOverlay(const Rect& place, bool repainted) {
  overlay_place_ = overlay_.image ? place : Rect{};
  // Pixels in another format than our words are converted when they change.
  if (repainted && !overlay_place_.Empty() && !overlay_words_.empty()) {
    const Surface words = OverlaySurface();
    format_->Convert(words, *overlay_.image, words.Bounds());
  }
  PutOverlay(overlay_place_);
}

void X11Window::PutOverlay(const Rect& part) {
  const Rect r = part.Intersect(overlay_place_);
  if (r.Empty() || destroyed_) return;
  XShmPutImage(x_.display, window_, gc_, overlay_.image, r.left - overlay_place_.left, r.top - overlay_place_.top,
               r.left, r.top, static_cast<unsigned>(r.Width()), static_cast<unsigned>(r.Height()), False);
}

void X11Window::FreeImage() {
  FreeSharedImage(overlay_);
  overlay_words_ = {};
  overlay_place_ = {};
  FreeSharedImage(frame_);
  if (plain_image_) XDestroyImage(plain_image_);  // frees its pixels too
  plain_image_ = nullptr;
  frame_words_ = {};
}

void X11Window::PutRect(const Rect& rect) {
  XImage* image = Image();
  const Rect r = rect.Intersect({0, 0, image->width, image->height});
  if (r.Empty()) return;
  if (!frame_words_.empty()) format_->Convert(FrameSurface(), *image, r);
  const auto w = static_cast<unsigned>(r.Width()), h = static_cast<unsigned>(r.Height());
  if (frame_.image)
    XShmPutImage(x_.display, window_, gc_, image, r.left, r.top, r.left, r.top, w, h, False);
  else
    XPutImage(x_.display, window_, gc_, image, r.left, r.top, r.left, r.top, w, h);
}

void X11Window::Present(std::span<const Rect> rects) {
  if (!Image() || destroyed_) return;
  for (const Rect& r : rects) PutRect(r);
  // Sent by the event loop, which flushes before it sleeps (a flush of its
  // own here would read the socket a second time every tick). No round trip
  // for the shared pixels: the server reads them long before the next tick
  // writes them, and should it not, every pixel the compositor writes is put
  // again after it, so the screen still ends up right.
}

void X11Window::HandleEvent(XEvent& event) {
  switch (event.type) {
    case Expose:
      if (Image()) {
        const XExposeEvent& e = event.xexpose;
        const Rect exposed = Rect::FromBounds(e.x, e.y, e.width, e.height);
        PutRect(exposed);
        PutOverlay(exposed);
        if (e.count == 0) XFlush(x_.display);
      }
      break;
    case ConfigureNotify: {
      const XConfigureEvent& e = event.xconfigure;
      if (e.window != window_) break;
      const bool resized = e.width != rect_.Width() || e.height != rect_.Height();
      rect_ = owned_ ? Rect::FromBounds(e.x - origin_x_, e.y - origin_y_, e.width, e.height)
                     : Rect{0, 0, e.width, e.height};
      if (resized) events_.NativeResized(x_.scale.UnmapCover(e.width), x_.scale.UnmapCover(e.height));
      break;
    }
    case DestroyNotify:
      if (event.xdestroywindow.window != window_) break;
      if (saver_) x_.LeaveGrab(this);
      destroyed_ = true;
      x_.windows.erase(window_);
      TimersGone();
      events_.NativeDestroyed();
      break;
    case KeyPress:
      events_.NativeKeyDown(VirtualKeyOf(event.xkey), ShiftStateOf(event.xkey.state));
      break;
    case ButtonPress:
    case ButtonRelease: {
      const XButtonEvent& e = event.xbutton;
      MouseButton button;
      if (e.button == Button1)
        button = MouseButton::kLeft;
      else if (e.button == Button2)
        button = MouseButton::kMiddle;
      else if (e.button == Button3)
        button = MouseButton::kRight;
      else
        break;  // wheel steps are not clicks
      if (event.type == ButtonPress)
        events_.NativeMouseDown(button, ShiftStateOf(e.state), x_.scale.Unmap(e.x), x_.scale.Unmap(e.y));
      else
        events_.NativeMouseUp(button, ShiftStateOf(e.state), x_.scale.Unmap(e.x), x_.scale.Unmap(e.y));
      break;
    }
    case MotionNotify:
      events_.NativeMouseMove(ShiftStateOf(event.xmotion.state), x_.scale.Unmap(event.xmotion.x),
                              x_.scale.Unmap(event.xmotion.y));
      break;
    case ClientMessage:
      if (event.xclient.message_type == x_.wm_protocols &&
          static_cast<Atom>(event.xclient.data.l[0]) == x_.wm_delete_window)
        events_.NativeCloseRequest();
      break;
    case FocusIn:
      events_.NativeFocus();
      break;
    default:
      break;
  }
}

}  // namespace ui
