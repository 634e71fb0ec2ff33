// The boundary between the portable widget layer and an operating system: a
// window per form with a framebuffer the compositor writes and the backend only
// shows, timers, the message loop, message boxes, the cursor, the clock and the
// text rasterizer. Each backend lives in its own folder under platform/
// (win32, headless, x11, ...); what the POSIX ones share, the poll() loop and
// the system calls, is written once in platform/posix, and what every backend
// that runs its own loop shares, the timer rule (timer_set.h, window_timers.h),
// and the program's voice (program_voice.h) beside this file.
//
// Parts of the boundary are shaped after Windows (style bits, the cursor's
// display counter, the application's own window, other programs' windows);
// they carry defaults here, so a backend implements only what it means.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ui/picture/icon_picture.h"
#include "ui/platform/geometry.h"
#include "ui/platform/time_text.h"
#include "ui/platform/input.h"
#include "ui/platform/pixel_scale.h"
#include "ui/text/text_rasterizer.h"

namespace ui {

// A native window handle as a number (HWND on Windows); 0 is no window.
using NativeHandle = std::uintptr_t;

// Window style bits, numbered as Windows numbers them; the creation-parameters
// hook of a form edits them, and Windows takes them as they are. Every other
// backend reads them only through CreateParams::Description.
namespace ws {
constexpr uint32_t kPopup = 0x80000000;
constexpr uint32_t kChild = 0x40000000;
constexpr uint32_t kClipSiblings = 0x04000000;
constexpr uint32_t kClipChildren = 0x02000000;
constexpr uint32_t kCaption = 0x00C00000;  // border and title bar
constexpr uint32_t kBorder = 0x00800000;
constexpr uint32_t kDlgFrame = 0x00400000;
constexpr uint32_t kSysMenu = 0x00080000;
constexpr uint32_t kThickFrame = 0x00040000;
constexpr uint32_t kMinimizeBox = 0x00020000;
constexpr uint32_t kMaximizeBox = 0x00010000;
}  // namespace ws
namespace ws_ex {
constexpr uint32_t kDlgModalFrame = 0x00000001;
constexpr uint32_t kTopmost = 0x00000008;
constexpr uint32_t kWindowEdge = 0x00000100;
}  // namespace ws_ex

// What a window that covers a monitor is for, where the backend tells them
// apart (a desktop's layers); others make every one a plain full-screen window.
enum class WindowLayer {
  kNormal,      // an ordinary window
  kSaver,       // over everything on its monitor, taking all input
  kBackground,  // under everything on its monitor, taking no input
};

// What a window is, in the words of a backend that has no style bits.
struct WindowDescription {
  bool caption = false;    // a title bar and a frame: a window the desktop frames
  bool border = false;     // a thin line around it, without a title bar
  bool child = false;      // inside its parent's client area, moving with it
  bool resizable = false;  // the user may size it (a thick frame)
};

struct CreateParams {
  std::string class_name;  // the window class, named after the form class ("TTavrelForm")
  std::string caption;
  uint32_t style = 0;
  uint32_t ex_style = 0;
  NativeHandle parent = 0;  // 0: a top-level window owned by the application's window
  Rect bounds;              // outer edges; relative to the parent's client area for a child
  // The window stands for the parent's whole client area and follows its size:
  // a screensaver host's window. X11 draws into the host's window itself, as
  // hosts there expect, and leaves its input to the host; Win32 and headless
  // make a child window at `bounds`.
  bool fills_parent = false;
  // A maximized top-level window covers this monitor (an index into
  // Platform::Monitors()); -1: the primary one.
  int monitor = -1;
  WindowLayer layer = WindowLayer::kNormal;
  // The smallest client area a window of its own may be given; 0: any.
  Size min_client;

  // What the style bits say: the one place outside Windows that reads them.
  WindowDescription Description() const {
    WindowDescription d;
    d.caption = (style & ws::kCaption) == ws::kCaption;
    d.border = !d.caption && (style & ws::kBorder) != 0;
    d.child = (style & ws::kChild) != 0;
    d.resizable = (style & ws::kThickFrame) != 0;
    return d;
  }
};

// A 32-bit 0x00RRGGBB pixel array, rows top-down, stride in pixels.
struct Surface {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  uint32_t* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
  Rect Bounds() const { return {0, 0, width, height}; }
};

// What a native window tells its form. Coordinates are client coordinates.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  virtual void NativeKeyDown(uint16_t key, ShiftState shift) = 0;
  virtual void NativeMouseDown(MouseButton button, ShiftState shift, int x, int y) = 0;
  virtual void NativeMouseUp(MouseButton button, ShiftState shift, int x, int y) = 0;
  virtual void NativeMouseMove(ShiftState shift, int x, int y) = 0;
  // True when the form answered the command; *result is then the message's result.
  virtual bool NativeSysCommand(uint32_t command, intptr_t* result) = 0;
  virtual void NativeCloseRequest() = 0;  // the close box, Alt+F4, the system menu
  virtual void NativeResized(int client_width, int client_height) = 0;
  // The window's scale (NativeWindow::Scale) changed; its client size in
  // logical pixels may be the same.
  virtual void NativeScaleChanged() {}
  // `passed_over`: ticks of this timer before this one that came without a
  // tick of their own (NativeWindow::PassOverTimer), oldest first.
  virtual void NativeTimer(int timer_id, int passed_over) = 0;
  virtual void NativeFocus() = 0;
  // The window was destroyed from outside (its parent went away).
  virtual void NativeDestroyed() = 0;
};

class NativeWindow {
 public:
  virtual ~NativeWindow() = default;  // destroys the window if it still exists
  virtual NativeHandle Handle() const = 0;
  virtual void Show(bool maximized) = 0;
  virtual void Hide() = 0;
  virtual void SetBounds(const Rect& outer) = 0;
  virtual Rect WindowRect() const = 0;  // outer edges, in the coordinates of SetBounds
  // In logical pixels, as are every other place and size the window tells
  // and is told, and its input.
  virtual Size ClientSize() const = 0;
  // Device pixels per logical pixel: the framebuffer of a client area of
  // w x h logical pixels is Scale().Map({w, h}). 1 where the system scales
  // nothing (Windows, where the DPI scales the form instead).
  virtual PixelScale Scale() const { return {}; }
  virtual void SetCaption(const std::string& caption) = 0;
  // The window's framebuffer, (re)made at this size in device pixels; contents are undefined
  // after a size change. At the same size it holds what the last frame left,
  // even where its memory is another one each time (a buffer the compositor
  // has released, brought up to date).
  virtual Surface Framebuffer(int width, int height) = 0;
  // Puts these rectangles of the framebuffer (device pixels, as are the
  // overlay's size and place) on the screen, with the
  // overlay as ShowOverlay left it: a frame's ShowOverlay comes before its
  // Present, so that one update of the screen carries both.
  virtual void Present(std::span<const Rect> rects) = 0;
  // A picture the window keeps apart from the framebuffer and can put on the
  // screen by itself, for the form's moving layer (a widget that moves
  // often): a move then costs a put instead of a copy into the framebuffer.
  // Empty where the window keeps no such picture (the compositor copies
  // instead); its pixels are undefined after a size change.
  virtual Surface Overlay(int /*width*/, int /*height*/) { return {}; }
  // Puts the overlay at `place` (its size) over the framebuffer, and keeps it
  // there when the window is exposed; an empty place ends that, and the
  // framebuffer alone is the window's picture again. `repainted`: its pixels
  // were written since it was last shown (else the window may send none of
  // them again: a move costs only its place).
  virtual void ShowOverlay(const Rect& /*place*/, bool /*repainted*/) {}
  // Whether the overlay is a picture of its own above the framebuffer's (a
  // subsurface), so that framebuffer pixels presented under it stay hidden
  // until it moves off them; false where it is put into the window's one
  // picture, over which they would be drawn.
  virtual bool OverlayAboveFrame() const { return false; }
  virtual void SetTimer(int timer_id, int interval_ms) = 0;
  virtual void KillTimer(int timer_id) = 0;
  // The timer's next `ticks` ticks would change nothing (its handler knows):
  // where the window's loop can, they wake nothing, and the next tick that
  // comes counts them (WindowEvents::NativeTimer's passed_over), so they run
  // then, in the same order among the other handlers as on time. Where it
  // cannot (Windows), every tick comes as usual. 0 ends it, as does setting
  // the timer again.
  virtual void PassOverTimer(int /*timer_id*/, int /*ticks*/) {}
  virtual void SetInputMethodEnabled(bool) {}
};

enum class MessageBoxIcon { kNone, kStop };

struct ScreenInfo {
  int width = 0;
  int height = 0;
  int dpi = 96;
};

// One monitor of the desktop, in the pixels the program draws: its place and
// size, and the DPI to draw at there.
struct MonitorInfo {
  Rect rect;
  int dpi = 96;
  // How many device pixels the desktop gives a pixel of its design there (a
  // Wayland output's scale, X11's Xft.dpi / 96): the scene is laid out for
  // `rect` and its windows drawn at this scale (NativeWindow::Scale).
  double scale = 1.0;
  bool operator==(const MonitorInfo&) const = default;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // The primary monitor, which Windows calls the screen.
  virtual ScreenInfo Screen() = 0;
  // Every monitor, the primary one first. By default the screen alone.
  virtual std::vector<MonitorInfo> Monitors() {
    const ScreenInfo s = Screen();
    return {MonitorInfo{Rect{0, 0, s.width, s.height}, s.dpi}};
  }
  // From now on `changed` runs from the message loop whenever what Monitors()
  // tells has changed (a monitor came, went, moved or changed size), once
  // Monitors() tells the new set; an empty function ends that. By default
  // the monitors never change. While watched, a full-screen window that the
  // desktop takes away (a Wayland output closing its surfaces) loses its
  // handle without NativeDestroyed, and `changed` runs for it too.
  virtual void WatchMonitors(std::function<void()> changed) { (void)changed; }
  // The outer size of a window with these styles around a client area. By
  // default the frame belongs to someone else (a window manager) and adds nothing.
  virtual Size OuterSizeFor(const CreateParams&, Size client) { return client; }
  // Raises ui::Error with the system's text when the window cannot be made.
  virtual std::unique_ptr<NativeWindow> CreateNativeWindow(const CreateParams& params,
                                                           WindowEvents& events) = 0;

  // Dispatches events until PostQuit.
  virtual void RunMessageLoop() = 0;
  virtual void PostQuit() = 0;
  // Modal: returns when the user has dismissed the box (OK is its only button).
  virtual void ShowMessageBox(NativeHandle owner, const std::string& text, const std::string& caption,
                          MessageBoxIcon icon) = 0;
  // True where the system has no message box of its own: the application then
  // shows its boxes as modal forms and runs RunModalLoop for them.
  virtual bool MessageBoxesDrawnByForms() const { return false; }
  // Dispatches events until `done` returns true or the loop is told to quit.
  virtual void RunModalLoop(const std::function<bool()>& done) { (void)done; }

  // The pointer's display counter, as ShowCursor keeps it; returns the new
  // count. While it is below 0 the pointer is hidden over the program's windows.
  virtual int ShowCursor(bool show) = 0;
  // The application's own window, which carries the taskbar entry and the
  // title on Windows; elsewhere there is none.
  virtual void SetApplicationTitle(const std::string&) {}
  // The program's icon, at the sizes it has, for the windows it has and makes
  // from now on: what a desktop shows in its window list, title bars and task
  // switcher. Windows takes it from the program's resources instead.
  virtual void SetApplicationIcon(std::span<const IconPicture>) {}
  virtual void ShowApplicationWindow(bool) {}
  virtual NativeHandle ApplicationWindow() { return 0; }

  virtual std::string ProgramFilePath() = 0;  // UTF-8
  virtual int64_t TimeOfDayMs() = 0;
  // The time in the user's long time format, as bytes of the system's ANSI code
  // page (the clock rule counts bytes). By default the Japanese Windows form
  // "H:mm:ss", whatever the locale: the clock rule reads its digits by place.
  virtual std::string LongTimeText() { return JapaneseLongTime(TimeOfDayMs()); }

  // Other programs' windows (a screensaver host's). By default there are none.
  virtual bool ShowWindow(NativeHandle) { return false; }
  // Outer edges on the screen.
  virtual bool GetWindowRect(NativeHandle, Rect*) { return false; }
  virtual bool IsWindow(NativeHandle) { return false; }
  // The window a screensaver host has a program draw into when it names none
  // (X11's root window); 0 where there is no such window.
  virtual NativeHandle DefaultHostWindow() { return 0; }

  // Whether windows go on the desktop's layers (CreateParams::layer) on the
  // monitor they name: a saver over everything, a background under everything.
  // Where they do, no host makes a saver's windows, so a full-screen scene
  // covers every monitor itself. Elsewhere a full-screen window is a plain
  // one on one monitor, as on Windows.
  virtual bool HasWindowLayers() const { return false; }

  // The signals a host stops a program with (SIGTERM, SIGINT, SIGHUP) end the
  // message loop instead of the process, so that the program cleans up first.
  // Nothing where the system has no such signals.
  virtual void QuitOnSignals() {}
  // The signal that ended the loop; 0 when none did.
  virtual int QuitSignal() const { return 0; }

  virtual TextRasterizer& Text() = 0;
};

}  // namespace ui
