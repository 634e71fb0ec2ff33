#include "ui/platform/posix/posix_platform.h"

#include "ui/platform/posix/system.h"
#include "ui/platform/posix/wake_pipe.h"

namespace ui {

void PosixPlatform::RunMessageLoop() {
  RunModalLoop([] { return false; });
  // The quit is spent on this loop, as WM_QUIT is: a program that runs a
  // fresh loop afterwards (a scene started again) gets a working one.
  loop_.quit = false;
}

void PosixPlatform::RunLoop(posix::EventSource& source, const std::function<bool()>& done) {
  const posix::PollLoop loop{source, loop_.timers.set, loop_.wake, loop_.quit};
  loop.Run(done);
}

void PosixPlatform::ShowMessageBox(NativeHandle, const std::string& text, const std::string& caption,
                                   MessageBoxIcon) {
  voice_.Tell(Notice::kMessageBox, caption, text);
}

std::string PosixPlatform::ProgramFilePath() { return posix::ProgramFilePath(); }

int64_t PosixPlatform::TimeOfDayMs() { return posix::LocalTimeOfDayMs(); }

TextRasterizer& PosixPlatform::Text() {
  if (!text_) text_ = CreateFreeTypeRasterizer();
  return *text_;
}

void PosixPlatform::QuitOnSignals() { posix::QuitOnSignals(loop_.wake); }

int PosixPlatform::QuitSignal() const { return posix::QuitSignal(); }

}  // namespace ui
