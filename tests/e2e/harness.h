// End-to-end harness: runs the Windows programs of dist/ under Wine on a private
// Xvfb display and a private Wine prefix, injects input with xdotool, takes
// screenshots with ImageMagick, and ends only the processes it started.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;

struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3
  struct Pixel { int r, g, b; };
  Pixel At(int x, int y) const;
  bool Near(int x, int y, Pixel want, int tolerance = 24) const;
};

// One X server and one Wine prefix for the whole test run.
class Desktop {
 public:
  // Starts Xvfb at the given size on a free display and creates a fresh prefix.
  Desktop(int width, int height);
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  const std::string& display() const { return display_; }
  const std::string& prefix() const { return prefix_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Runs a command with this desktop's environment and returns its stdout.
  std::string Capture(const std::vector<std::string>& argv) const;
  // The prefix's Windows folder as a Linux path (drive_c/windows).
  std::string WindowsFolder() const;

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
  std::vector<std::string> Env() const;

  int width_, height_;
  std::string display_;
  std::string prefix_;
  pid_t xvfb_ = -1;
};

// A Windows program started under Wine on a desktop.
class WineProcess {
 public:
  WineProcess(const Desktop& desktop, const std::string& program, const std::vector<std::string>& args,
              const std::string& working_dir = "");
  ~WineProcess();  // kills the process if it is still running
  WineProcess(const WineProcess&) = delete;
  WineProcess& operator=(const WineProcess&) = delete;

  // The Windows exit code, or nothing when the program is still running after `limit`.
  std::optional<int> WaitForExit(std::chrono::milliseconds limit);
  bool Running();
  void Kill();
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::optional<int> exit_code_;
};

// The distribution folder under test (dist/windows-x64 of this checkout, or $TAVREL_DIST).
std::string DistFolder();
bool FileExists(const std::string& path);

// Runs a Unix command and waits for it; returns its exit status.
int RunCommand(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env = {},
               std::string* output = nullptr);

}  // namespace e2e
