// How a backend speaks for the program: the program's name, and where what
// a backend has to tell a person goes. The program gives both when it makes
// the platform (Backend::make), so that every backend says things in the
// program's one voice: its name before each line, its language. A backend
// says only what happened (a BackendNotice); the program words it.
#pragma once
#include <functional>
#include <string>
#include <utility>

namespace ui {

// What a backend has to tell, beside the errors it raises.
enum class Notice {
  kMessageBox,              // a message box with no window to show it: subject, the caption; detail, the text
  kDisplayError,            // the display refused a request: subject, its text; detail, the request's number
  kConnectionLost,          // subject: the display's name; the program ends next, with status 1
  kKeyboardHeld,            // another program holds the keyboard: a saver goes on without it
  kPointerHeld,             // ... the pointer
  kKeyboardAndPointerHeld,  // ... both
  kNoLayerShell,            // a saver is a full-screen window on each output instead
};

struct BackendNotice {
  Notice what = Notice::kMessageBox;
  std::string subject;
  std::string detail;
};

struct ProgramVoice {
  // The program's name ("tavrel"), and its application id where the desktop
  // asks for one: what desktops know its windows by (WM_CLASS, the app id,
  // the layer's namespace), and what names its shared memory.
  std::string name;
  // Tells a notice to the person, at once; empty: nothing is told.
  std::function<void(const BackendNotice&)> tell;

  void Tell(Notice what, std::string subject = {}, std::string detail = {}) const {
    if (tell) tell(BackendNotice{what, std::move(subject), std::move(detail)});
  }
};

}  // namespace ui
