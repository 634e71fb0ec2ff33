#include "tests/x11/other_program.h"

#include <stdexcept>

namespace e2e {

OtherProgram::OtherProgram(const Xvfb& x, int left, int top) {
  display_ = XOpenDisplay(x.display().c_str());
  if (!display_) throw std::runtime_error("the other program cannot open the display");
  window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), left, top, 64, 64, 0, 0, 0x808080);
  XSelectInput(display_, window_, KeyPressMask | ButtonPressMask);
  // Under a window manager the map waits for it: the focus goes only to a
  // window on the screen. A window manager just started may drop a request
  // that came while it was getting ready (openbox does): it is asked again.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  auto ask_again = std::chrono::steady_clock::now();
  XWindowAttributes a{};
  for (;;) {
    if (std::chrono::steady_clock::now() >= ask_again) {
      XMapRaised(display_, window_);
      XSync(display_, False);
      ask_again += 500ms;
    }
    if (XGetWindowAttributes(display_, window_, &a) && a.map_state == IsViewable) break;
    if (std::chrono::steady_clock::now() > deadline) {
      XCloseDisplay(display_);
      throw std::runtime_error("the other program's window did not come on the screen in 10 s");
    }
    std::this_thread::sleep_for(20ms);
  }
  XSetInputFocus(display_, window_, RevertToPointerRoot, CurrentTime);
  XSync(display_, False);
}

OtherProgram::~OtherProgram() {
  if (letting_go_.joinable()) letting_go_.join();
  XCloseDisplay(display_);
}

bool OtherProgram::GrabKeyboard() {
  const int status = XGrabKeyboard(display_, window_, False, GrabModeAsync, GrabModeAsync, CurrentTime);
  XSync(display_, False);
  return status == GrabSuccess;
}

void OtherProgram::LetGoAfter(std::chrono::milliseconds after) {
  // The connection is the thread's alone until it is joined.
  letting_go_ = std::thread([this, after] {
    std::this_thread::sleep_for(after);
    XUngrabKeyboard(display_, CurrentTime);
    XSync(display_, False);
  });
}

void OtherProgram::WaitUntilLetGo() {
  if (letting_go_.joinable()) letting_go_.join();
}

bool WaitForKeyboardHeld(const Xvfb& x, std::chrono::milliseconds limit) {
  Display* d = XOpenDisplay(x.display().c_str());
  if (!d) return false;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  bool held = false;
  while (!held && std::chrono::steady_clock::now() < deadline) {
    const int status = XGrabKeyboard(d, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (status == GrabSuccess) XUngrabKeyboard(d, CurrentTime);
    XSync(d, False);
    held = status == AlreadyGrabbed;
    if (!held) std::this_thread::sleep_for(20ms);
  }
  XCloseDisplay(d);
  return held;
}

WindowManager::WindowManager(const Xvfb& x) {
  if (!FileExists("/usr/bin/openbox")) {
    missing_ = "openbox is not installed (scripts/setup installs it)";
    return;
  }
  const std::string home = x.scratch() + "/openbox-home";
  RunCommand({"mkdir", "-p", home});
  std::vector<std::string> env = x.Env();
  env.push_back("HOME=" + home);
  log_ = x.scratch() + "/openbox.log";
  process_ = std::make_unique<Process>(std::vector<std::string>{"openbox", "--sm-disable"}, env, "", log_);
  // Up once it has named its check window on the root, as every EWMH window
  // manager does, and listed the windows it manages: openbox names the first
  // before it is ready to manage a window mapped then, the list after.
  Display* d = XOpenDisplay(x.display().c_str());
  const auto present = [d](const char* name) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, name, False), 0, 1, False,
                                          AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
                       type != None;
    if (data) XFree(data);
    return found;
  };
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  bool up = false;
  while (d && !up && std::chrono::steady_clock::now() < deadline && process_->Running()) {
    up = present("_NET_SUPPORTING_WM_CHECK") && present("_NET_CLIENT_LIST");
    if (!up) std::this_thread::sleep_for(50ms);
  }
  if (d) XCloseDisplay(d);
  if (!up) missing_ = "openbox did not come up";
}

WindowManager::~WindowManager() = default;

}  // namespace e2e
