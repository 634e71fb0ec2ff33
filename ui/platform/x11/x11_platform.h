// X11 backend: the widget layer on an X server through Xlib.
//
// What it is: one X window per form, or, for a form that fills a host's
// window (CreateParams::fills_parent), the host's window itself, drawn into
// as screensaver hosts expect, its input left to the host. The framebuffer is
// one XImage of the window's TrueColor visual, shared with the server through
// MIT-SHM when it offers it for this connection and a plain XPutImage
// otherwise (a remote display); where the visual keeps other pixels than the
// compositor's 0x00RRGGBB words (16 or 30 bits, 32 with alpha) the compositor
// writes words of ours and the rectangles put are converted
// (x11_pixel_format.h). Only dirty rectangles are put, and
// a small moving picture may be put from an overlay image of its own. The
// loop is the shared POSIX one (posix/poll_loop.h) on the connection, with the
// shared timer rule (timer_set.h). Keys, buttons, motion, resize
// (ConfigureNotify), the close box (WM_DELETE_WINDOW) and the destruction of
// the window or of the host's window reach the form as its window events. A
// hidden pointer is an invisible cursor over our own windows. Message boxes
// are small modal forms drawn by the widget layer (the application does that
// when MessageBoxesDrawnByForms() is true). The monitors are RandR's (the
// whole screen where the server names none), one per region of glass (a
// mirror or a monitor inside another is shown by the one holding it), the
// primary one the screen, scanned again on every RandR change while the
// program watches them. The desktop's Xft.dpi (96 without one) over 96 is
// the scale every window is drawn at: sizes, places and input are logical
// pixels (device pixels over the scale), the monitors are told at 96 DPI,
// and the framebuffer is in device pixels, so the scene is the one of the
// logical size, sharper. A saver window
// (WindowLayer::kSaver) covers its monitor without a window manager's help
// (override-redirect, raised) and grabs the keyboard and the pointer for all
// the program's saver windows (x11_input_grab.cpp). Top-level windows carry
// what desktops read (x11_window_properties.cpp); a lost connection ends the
// program with status 1 and a line of its own (through the program's voice,
// as the display's errors are).
// What it cannot do: visuals other than TrueColor (a clear error), input
// methods, the system-command message.
// Depends on: libX11, libXext (MIT-SHM), libXrandr, FreeType text
// (CreateFreeTypeRasterizer), the POSIX pieces of ui/platform/posix.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "ui/platform/posix/posix_platform.h"

namespace ui {

class X11Window;

enum class X11Presentation { kSharedMemoryWhenOffered, kPutImage };

class X11Platform : public PosixPlatform {
 public:
  // Opens the display (null: $DISPLAY), to speak there with the program's
  // voice; raises ui::Error when it cannot.
  explicit X11Platform(ProgramVoice voice, const char* display_name = nullptr,
                       X11Presentation presentation = X11Presentation::kSharedMemoryWhenOffered);
  ~X11Platform() override;
  X11Platform(const X11Platform&) = delete;
  X11Platform& operator=(const X11Platform&) = delete;

  X11Presentation Presentation() const { return presentation_; }

  // The root window: where a host that names no window of its own has the
  // program draw.
  NativeHandle DefaultHostWindow() override;

  ScreenInfo Screen() override;
  // Every RandR monitor that shows a region of its own (a mirror or one
  // inside another is left out), the primary one first, placed as Windows
  // places them: the primary one's corner at the start is (0, 0); each at
  // the desktop's DPI, its scale Xft.dpi / 96.
  std::vector<MonitorInfo> Monitors() override;
  // Scans the monitors again on every RandR change and tells `changed` when
  // their regions changed.
  void WatchMonitors(std::function<void()> changed) override;
  std::unique_ptr<NativeWindow> CreateNativeWindow(const CreateParams& params,
                                                   WindowEvents& events) override;
  void RunModalLoop(const std::function<bool()>& done) override;
  int ShowCursor(bool show) override;
  void SetApplicationIcon(std::span<const IconPicture> pictures) override;
  bool GetWindowRect(NativeHandle window, Rect* rect) override;
  bool IsWindow(NativeHandle window) override;

  // Used by the windows.
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  class Connection;
  std::unique_ptr<Impl> impl_;
  std::unique_ptr<Connection> connection_;
  X11Presentation presentation_;
};

}  // namespace ui
