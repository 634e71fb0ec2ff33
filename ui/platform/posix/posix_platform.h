// What the backends that run their own poll() loop (X11, Wayland) have in
// common, written once: the loop's state and its runs, quitting by PostQuit
// or a quit signal, the program's path, the local time, FreeType text, the
// program's voice, and a message box told through it (the application draws
// its boxes as forms; this is reached only without one, an error before any
// window).
// A backend supplies its connection as an EventSource; its windows arm the
// loop's timers (window_timers.h).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "ui/platform/platform.h"
#include "ui/platform/posix/poll_loop.h"
#include "ui/platform/program_voice.h"

namespace ui {

class PosixPlatform : public Platform {
 public:
  explicit PosixPlatform(ProgramVoice voice) : voice_(std::move(voice)) {}
  void RunMessageLoop() override;
  void PostQuit() override { loop_.PostQuit(); }
  bool MessageBoxesDrawnByForms() const override { return true; }
  void ShowMessageBox(NativeHandle owner, const std::string& text, const std::string& caption,
                      MessageBoxIcon icon) override;
  std::string ProgramFilePath() override;
  int64_t TimeOfDayMs() override;
  TextRasterizer& Text() override;
  void QuitOnSignals() override;
  int QuitSignal() const override;

 protected:
  // Dispatches `source` and ticks the timers until `done` or a quit.
  void RunLoop(posix::EventSource& source, const std::function<bool()>& done);

  posix::LoopState loop_;
  const ProgramVoice voice_;

 private:
  std::unique_ptr<TextRasterizer> text_;
};

}  // namespace ui
