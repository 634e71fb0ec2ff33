// X11 backend: the widget layer on an X server through Xlib.
//
// What it is: one X window per form, or, for a form that fills a host's
// window (CreateParams::fills_parent), the host's window itself, drawn into
// as screensaver hosts expect, its input left to the host. The framebuffer is
// one XImage in the server's TrueColor 24- or 32-bit layout, shared with the
// server through MIT-SHM when it offers it for this connection and a plain
// XPutImage otherwise (a remote display); only dirty rectangles are put. One
// poll() loop waits on the connection, a self-pipe (quit signals, PostQuit)
// and the nearest timer deadline; a timer that fell due several times while
// the program was busy ticks once, as WM_TIMER does. Keys, buttons, motion,
// resize (ConfigureNotify), the close box (WM_DELETE_WINDOW) and the
// destruction of the window or of the host's window reach the form as its
// window events. A hidden pointer is an invisible cursor over our own windows.
// Message boxes are small modal forms drawn by the widget layer (the
// application does that when MessageBoxesDrawnByForms() is true).
// What it cannot do: other visuals than TrueColor 24/32 bits with 8-bit
// channels (a clear error), input methods, multi-monitor placement (a
// full-screen window covers the screen as the server reports it), DPI other
// than 96, the system-command message.
// Depends on: libX11, libXext (MIT-SHM), FreeType text (CreateFreeTypeRasterizer).
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "ui/platform/platform.h"

namespace ui {

class X11Window;

enum class X11Presentation { kSharedMemoryWhenOffered, kPutImage };

class X11Platform : public Platform {
 public:
  // Opens the display (null: $DISPLAY); raises ui::Error when it cannot.
  explicit X11Platform(const char* display_name = nullptr,
                       X11Presentation presentation = X11Presentation::kSharedMemoryWhenOffered);
  ~X11Platform() override;
  X11Platform(const X11Platform&) = delete;
  X11Platform& operator=(const X11Platform&) = delete;

  // SIGTERM, SIGINT and SIGHUP end the message loop (exit code 0), as hosts
  // stop their screensavers with SIGTERM.
  void QuitOnSignals();
  NativeHandle RootWindowHandle() const;
  X11Presentation Presentation() const { return presentation_; }

  ScreenInfo Screen() override;
  std::unique_ptr<NativeWindow> CreateNativeWindow(const CreateParams& params,
                                                   WindowEvents& events) override;
  void RunMessageLoop() override;
  void PostQuit() override;
  void RunModalLoop(const std::function<bool()>& done) override;
  void ShowMessageBox(NativeHandle owner, const std::string& text, const std::string& caption,
                      MessageBoxIcon icon) override;
  bool MessageBoxesDrawnByForms() const override { return true; }
  int ShowCursor(bool show) override;
  std::string ProgramFilePath() override;
  int64_t TimeOfDayMs() override;
  bool GetWindowRect(NativeHandle window, Rect* rect) override;
  bool IsWindow(NativeHandle window) override;
  TextRasterizer& Text() override;

  // Used by the windows.
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
  X11Presentation presentation_;
  std::unique_ptr<TextRasterizer> text_;
};

}  // namespace ui
