// A private X server for the end-to-end tests: Xvfb on a display it picks
// itself (-displayfd, so two runs cannot collide), screenshots with ImageMagick,
// input and window lookup with xdotool, and bounded waits. Needs no Wine.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/display/process.h"

namespace e2e {

struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3
  struct Pixel { int r, g, b; };
  Pixel At(int x, int y) const;
  bool Near(int x, int y, Pixel want, int tolerance = 24) const;
};

struct XvfbOptions {
  bool cursor = false;                 // false: Xvfb's -nocursor
  std::vector<std::string> extra_args;  // e.g. {"-extension", "MIT-SHM"}
};

class Xvfb {
 public:
  // Starts Xvfb with one screen of the given size, 24 bits deep.
  Xvfb(int width, int height, const XvfbOptions& options = {});
  virtual ~Xvfb();
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  const std::string& display() const { return display_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // A folder of this server's own, removed with it.
  const std::string& scratch() const { return scratch_.path(); }

  // The environment entries every program on this display gets (DISPLAY=...).
  virtual std::vector<std::string> Env() const;
  // Runs a command with this display's environment and returns its stdout.
  std::string Capture(const std::vector<std::string>& argv) const;

  Screenshot TakeScreenshot(const std::string& save_as = "") const;
  // Waits until a window covers the whole screen: its corners and centre show
  // something other than the bare X root, which Xvfb paints black. The last
  // screenshot taken goes to *shot.
  bool WaitForCoveredScreen(std::chrono::milliseconds limit, Screenshot* shot, const std::string& save_as = "") const;
  // Visible top-level X windows whose name matches (xdotool's regex), newest last.
  std::vector<std::string> FindWindows(const std::string& name_regex) const;
  // Waits until such a window is visible; empty when the wait runs out.
  std::string WaitForWindow(const std::string& name_regex, std::chrono::milliseconds limit) const;
  struct Geometry { int x = 0, y = 0, width = 0, height = 0; };
  std::optional<Geometry> WindowGeometry(const std::string& window) const;

  void Key(const std::string& key, const std::string& window = "") const;
  void MouseMove(int x, int y) const;
  void Click(int button = 1) const;

 private:
  void Xdotool(std::vector<std::string> args) const;

  int width_, height_;
  TempDir scratch_{"tavrel-xvfb"};
  std::string display_;
  pid_t xvfb_ = -1;
};

}  // namespace e2e
