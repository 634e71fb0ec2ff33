/*
 * Runs a private X server and drives it with command line tools. The constructor starts the server
 * and blocks until it has written its display number into a pipe, so a finished object is ready
 * for clients. From then on the tools run with Env(), which points them at that display: Capture
 * collects their text, and TakeScreenshot turns the root window into raw pixels. The waiting
 * methods repeat these steps until they succeed or a deadline passes.
 */
#include "tests/display/xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace e2e {

Screenshot::Pixel Screenshot::At(int x, int y) const {
  // Pixels lie row by row, three bytes each: in a picture 1024 wide, (2, 1) starts at (1024 + 2) *
  // 3 = 3078. The coordinates must lie inside the picture, as nothing here checks them.
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

// Each channel is compared on its own: with a tolerance of 24, a wanted 51 accepts 27 to 75.
bool Screenshot::Near(int x, int y, Pixel want, int tolerance) const {
  Pixel p = At(x, y);
  return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
         std::abs(p.b - want.b) <= tolerance;
}

namespace {

// Reads the display number Xvfb writes to its -displayfd once it accepts clients.
std::string ReadDisplayNumber(int fd, pid_t xvfb) {
  std::string number;
  auto deadline = std::chrono::steady_clock::now() + 20s;
  // The number may arrive in pieces, so only the newline shows that it is complete.
  while (number.empty() || number.back() != '\n') {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("Xvfb did not report its display");
    pollfd p{fd, POLLIN, 0};
    // The short poll brings the loop back to its deadline even when the server stays silent.
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[32];
    ssize_t n = read(fd, buf, sizeof buf);
    // A read of 0 means that no writing end is open any more, so the server has gone.
    if (n <= 0) {
      WaitPid(xvfb, 1s);
      throw std::runtime_error("Xvfb ended before it reported its display");
    }
    number.append(buf, static_cast<size_t>(n));
  }
  // Drops the newline: "99" and a newline become ":99".
  number.pop_back();
  return ":" + number;
}

}  // namespace

Xvfb::Xvfb(int width, int height, const XvfbOptions& options) : width_(width), height_(height) {
  // -noreset: without it the server starts afresh whenever its last client
  // leaves, and a program connecting in that moment is refused.
  std::vector<std::string> argv{"Xvfb", "-displayfd", "3", "-screen", "0",
                                std::to_string(width) + "x" + std::to_string(height) + "x24",
                                "-nolisten", "tcp", "-noreset"};
  if (!options.cursor) argv.push_back("-nocursor");
  argv.insert(argv.end(), options.extra_args.begin(), options.extra_args.end());
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  SpawnOptions spawn;
  // Spawn puts the pipe's writing end at descriptor 3, the number that -displayfd names above.
  spawn.pass_fd = fds[1];
  spawn.stderr_fd = -1;
  try {
    xvfb_ = Spawn(argv, EnvWith({}), spawn);
    // With this copy closed only the server holds the writing end, so its death ends the read in
    // ReadDisplayNumber.
    close(fds[1]);
    display_ = ReadDisplayNumber(fds[0], xvfb_);
  } catch (...) {
    close(fds[0]);
    // The destructor does not run when the constructor throws, so a server already started has to
    // be ended here.
    if (xvfb_ > 0) {
      kill(xvfb_, SIGKILL);
      waitpid(xvfb_, nullptr, 0);
    }
    throw;
  }
  close(fds[0]);
}

Xvfb::~Xvfb() {
  if (xvfb_ > 0) {
    // SIGTERM lets the server remove its lock file and socket; SIGKILL follows only if it is still
    // there after 5 seconds. The scratch folder is a member and goes after this body, when the
    // server has ended.
    kill(xvfb_, SIGTERM);
    if (!WaitPid(xvfb_, 5s)) {
      kill(xvfb_, SIGKILL);
      waitpid(xvfb_, nullptr, 0);
    }
  }
}

std::vector<std::string> Xvfb::Env() const { return {"DISPLAY=" + display_, "LC_ALL=C.UTF-8"}; }

std::string Xvfb::Capture(const std::vector<std::string>& argv) const {
  std::string out;
  // The exit status is ignored on purpose of the callers: xdotool search fails when nothing
  // matches, and they see that as empty text.
  RunCommand(argv, Env(), &out);
  return out;
}

Screenshot Xvfb::TakeScreenshot(const std::string& save_as) const {
  std::string png = save_as.empty() ? scratch() + "/shot.png" : save_as;
  // import can lose a race with a window that comes or goes while it reads the screen: try again.
  int attempts = 0;
  while (RunCommand({"import", "-display", display_, "-window", "root", png}, Env()) != 0)
    if (++attempts == 3) throw std::runtime_error("import failed three times");
  std::string raw;
  // Writes bare 8-bit red, green and blue values without a header, the layout that At reads.
  RunCommand({"convert", png, "-depth", "8", "rgb:-"}, Env(), &raw);
  Screenshot shot;
  shot.width = width_;
  shot.height = height_;
  shot.rgb.assign(raw.begin(), raw.end());
  // Also catches a failed convert, whose status is not looked at. A 1024 by 768 screen must give
  // 2359296 bytes.
  if (shot.rgb.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_) * 3)
    throw std::runtime_error("screenshot has an unexpected size");
  return shot;
}

bool Xvfb::WaitForCoveredScreen(std::chrono::milliseconds limit, Screenshot* shot, const std::string& save_as) const {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    *shot = TakeScreenshot(save_as);
    const int w = width_ - 1, h = height_ - 1;
    const int points[][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}, {w / 2, h / 2}};
    bool covered = true;
    // With tolerance 0 only pure black counts as bare root, so a window that is pure black at one
    // of the five points does not count as covering the screen.
    for (auto& p : points) covered = covered && !shot->Near(p[0], p[1], {0, 0, 0}, 0);
    if (covered) return true;
    std::this_thread::sleep_for(250ms);
  }
  return false;
}

std::vector<std::string> Xvfb::FindWindows(const std::string& name_regex) const {
  std::istringstream lines(Capture({"xdotool", "search", "--onlyvisible", "--name", name_regex}));
  std::vector<std::string> ids;
  for (std::string id; std::getline(lines, id);)
    if (!id.empty()) ids.push_back(id);
  return ids;
}

std::string Xvfb::WaitForWindow(const std::string& name_regex, std::chrono::milliseconds limit) const {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    auto ids = FindWindows(name_regex);
    if (!ids.empty()) return ids.back();
    std::this_thread::sleep_for(100ms);
  }
  return "";
}

std::optional<Xvfb::Geometry> Xvfb::WindowGeometry(const std::string& window) const {
  std::istringstream lines(Capture({"xdotool", "getwindowgeometry", "--shell", window}));
  Geometry g;
  bool any = false;
  for (std::string line; std::getline(lines, line);) {
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = line.substr(0, eq);
    // For "X=10" eq is 1, and the number is read from index 2.
    int value = std::atoi(line.c_str() + eq + 1);
    // The X line doubles as the sign that the window was found; without it the result is empty
    // rather than all zeros.
    if (key == "X") g.x = value, any = true;
    if (key == "Y") g.y = value;
    if (key == "WIDTH") g.width = value;
    if (key == "HEIGHT") g.height = value;
  }
  if (!any) return std::nullopt;
  return g;
}

void Xvfb::Xdotool(std::vector<std::string> args) const {
  args.insert(args.begin(), "xdotool");
  RunCommand(args, Env());
}

void Xvfb::Key(const std::string& key, const std::string& window) const {
  // --sync waits until the window has the focus; the key goes to whichever window holds it.
  if (!window.empty()) Xdotool({"windowfocus", "--sync", window});
  Xdotool({"key", key});
}

void Xvfb::MouseMove(int x, int y) const { Xdotool({"mousemove", std::to_string(x), std::to_string(y)}); }

void Xvfb::Click(int button) const { Xdotool({"click", std::to_string(button)}); }

}  // namespace e2e
