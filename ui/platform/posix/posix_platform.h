// What the backends that run their own poll() loop (X11, Wayland) have in
// common, written once: the loop's state and its runs, quitting by PostQuit
// or a quit signal, the program's path, the local time, FreeType text, and
// a message box told on stderr (the application draws its boxes as forms;
// this is reached only without one, an error before any window).
// A backend supplies its connection as an EventSource and its windows' ticks.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ui/platform/platform.h"
#include "ui/platform/posix/poll_loop.h"

namespace ui {

class PosixPlatform : public Platform {
 public:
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
  // Dispatches `source` until `done` or a quit; each due timer goes to `tick`.
  void RunLoop(posix::EventSource& source, const std::function<void(const TimerSet::Tick&)>& tick,
               const std::function<bool()>& done);

  posix::LoopState loop_;

 private:
  std::unique_ptr<TextRasterizer> text_;
};

}  // namespace ui
