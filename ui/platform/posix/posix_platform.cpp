#include "ui/platform/posix/posix_platform.h"

#include <cstdio>

#include "ui/platform/posix/system.h"
#include "ui/platform/posix/wake_pipe.h"

namespace ui {

void PosixPlatform::RunMessageLoop() {
  RunModalLoop([] { return false; });
  // The quit is spent on this loop, as WM_QUIT is: a program that runs a
  // fresh loop afterwards (a scene started again) gets a working one.
  loop_.quit = false;
}

void PosixPlatform::RunLoop(posix::EventSource& source, const std::function<void(const TimerSet::Tick&)>& tick,
                            const std::function<bool()>& done) {
  const posix::PollLoop loop{source, loop_.timers, loop_.wake, loop_.quit, tick};
  loop.Run(done);
}

void PosixPlatform::ShowMessageBox(NativeHandle, const std::string& text, const std::string& caption,
                                   MessageBoxIcon) {
  std::string program = ProgramFilePath();
  program = program.substr(program.find_last_of('/') + 1);
  std::fprintf(stderr, "%s: %s: %s\n", program.c_str(), caption.c_str(), text.c_str());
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
