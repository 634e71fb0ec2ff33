#include "tests/x11/other_program.h"

#include <stdexcept>

namespace e2e {

OtherProgram::OtherProgram(const Xvfb& x, int left, int top) {
  display_ = XOpenDisplay(x.display().c_str());
  if (!display_) throw std::runtime_error("the other program cannot open the display");
  window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), left, top, 64, 64, 0, 0, 0x808080);
  XSelectInput(display_, window_, KeyPressMask | ButtonPressMask);
  XMapRaised(display_, window_);
  XSync(display_, False);
  // Under a window manager the map waits for it: the focus goes only to a
  // window on the screen.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  XWindowAttributes a{};
  while (XGetWindowAttributes(display_, window_, &a) && a.map_state != IsViewable &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(20ms);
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

WindowManager::WindowManager(const Xvfb& x) {
  if (!FileExists("/usr/bin/openbox")) {
    missing_ = "openbox is not installed (scripts/setup installs it)";
    return;
  }
  const std::string home = x.scratch() + "/openbox-home";
  RunCommand({"mkdir", "-p", home});
  std::vector<std::string> env = x.Env();
  env.push_back("HOME=" + home);
  process_ = std::make_unique<Process>(std::vector<std::string>{"openbox", "--sm-disable"}, env);
  // Up once it names its check window on the root, as every EWMH window manager does.
  Display* d = XOpenDisplay(x.display().c_str());
  const Atom check = d ? XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False) : 0;
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  bool up = false;
  while (d && !up && std::chrono::steady_clock::now() < deadline && process_->Running()) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    up = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, AnyPropertyType, &type, &format, &count,
                            &after, &data) == Success &&
         count == 1;
    if (data) XFree(data);
    if (!up) std::this_thread::sleep_for(50ms);
  }
  if (d) XCloseDisplay(d);
  if (!up) missing_ = "openbox did not come up";
}

WindowManager::~WindowManager() = default;

}  // namespace e2e
