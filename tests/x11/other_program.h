// Another program on a test's display, as a saver meets one: a small window
// of its own that has the keyboard's focus, and the grabs it may hold (a menu
// open, a launcher's key held down) and let go of after a while.
#pragma once
// clang-format off
#include <X11/Xlib.h>
// clang-format on

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "tests/display/process.h"
#include "tests/display/xvfb.h"

namespace e2e {

class OtherProgram {
 public:
  // Its window at (x, y), 64 x 64, mapped and given the focus.
  OtherProgram(const Xvfb& x, int left, int top);
  ~OtherProgram();
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

  bool GrabKeyboard();
  // Lets go of its grabs `after` from now, while the test goes on.
  void LetGoAfter(std::chrono::milliseconds after);
  // Returns once it has let go.
  void WaitUntilLetGo();

 private:
  Display* display_ = nullptr;
  Window window_ = 0;
  std::thread letting_go_;
};

// Waits until some program holds the keyboard: a grab of the test's own is
// refused. One that succeeds is let go of at once, and asked again.
bool WaitForKeyboardHeld(const Xvfb& x, std::chrono::milliseconds limit);

// A window manager (openbox) on a test's display, up once it has announced
// itself on the root window; ended with the test.
class WindowManager {
 public:
  explicit WindowManager(const Xvfb& x);
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;
  // Why there is none here (not installed, did not come up), or empty.
  const std::string& Missing() const { return missing_; }
  // What it said on stderr.
  std::string Log() const { return ReadFile(log_); }

 private:
  std::string log_;
  std::unique_ptr<Process> process_;
  std::string missing_;
};

}  // namespace e2e
