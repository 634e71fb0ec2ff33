// Win32 backend: the widget layer on real windows (W API only).
//
// What it is: one window per form, of a class named after the form class
// ("TTavrelForm"), owned by the application's own hidden window, which carries
// the taskbar entry and the title; the framebuffer is a top-down 32-bit DIB
// section, presented on WM_PAINT with one BitBlt per dirty rectangle; timers are
// SetTimer on the form's window (WM_TIMER coalesces, so missed ticks are never
// made up); WM_SYSCOMMAND goes to the form first; input-method mode through IMM.
// What it cannot do: draw native controls (buttons are drawn by the
// compositor), multi-monitor placement (the primary screen only).
// Depends on: user32, gdi32, imm32; text through CreateGdiRasterizer.
#pragma once
#include <memory>
#include <string>

#include "ui/platform/platform.h"

namespace ui {

class Win32Platform : public Platform {
 public:
  Win32Platform();
  ~Win32Platform() override;

  ScreenInfo Screen() override;
  Size OuterSizeFor(const CreateParams& params, Size client) override;
  std::unique_ptr<NativeWindow> CreateNativeWindow(const CreateParams& params,
                                                   WindowEvents& events) override;
  void RunMessageLoop() override;
  void PostQuit() override;
  void ShowMessageBox(NativeHandle owner, const std::string& text, const std::string& caption,
                  MessageBoxIcon icon) override;
  int ShowCursor(bool show) override;
  void SetApplicationTitle(const std::string& title) override;
  void ShowApplicationWindow(bool visible) override;
  NativeHandle ApplicationWindow() override;
  std::string ProgramFilePath() override;
  int64_t TimeOfDayMs() override;
  std::string LongTimeText() override;
  bool ShowWindow(NativeHandle window) override;
  bool GetWindowRect(NativeHandle window, Rect* rect) override;
  bool IsWindow(NativeHandle window) override;
  TextRasterizer& Text() override;

 private:
  std::string title_;
  NativeHandle app_window_ = 0;
  std::unique_ptr<TextRasterizer> text_;
};

}  // namespace ui
