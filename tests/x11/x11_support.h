// What the X11 end-to-end tests share: where the built programs are, `tavrel`
// started on a display with its standard error kept, the host window of
// tools/x11-host, and the processes running a given program file.
#pragma once
#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/display/process.h"
#include "tests/display/xvfb.h"

namespace e2e {

std::string TavrelProgram();  // the build tree's tavrel, or $TAVREL_X11_PROGRAM
std::string HostProgram();    // the build tree's tavrel-x11-host
std::string OutDir();         // out/x11 of this checkout: screenshots of the runs
// out/x11/<test name>-<what>.png for the running test.
std::string ShotPath(const std::string& what);

// Options for an Xvfb whose one screen is `depth` bits deep (15, 16, 24, 30;
// 8 makes a PseudoColor screen).
XvfbOptions ScreenDepth(int width, int height, int depth);

// `tavrel` on a display; its standard error goes to a file of the display's.
class Tavrel : public Process {
 public:
  Tavrel(const Xvfb& x, const std::vector<std::string>& args, const std::vector<std::string>& extra_env = {});
  std::string Stderr() const { return ReadFile(stderr_path_); }

 private:
  Tavrel(const Xvfb& x, const std::vector<std::string>& args, const std::vector<std::string>& extra_env,
         const std::string& stderr_path);
  static std::string NewStderrPath(const Xvfb& x);
  std::string stderr_path_;
};

// A window of tools/x11-host, the stand-in for a screensaver host's window.
class HostWindow {
 public:
  HostWindow(const Xvfb& x, int width, int height, int left = 0, int top = 0);
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  const std::string& id() const { return id_; }  // "0x..."
  unsigned long number() const;
  void Resize(int width, int height);  // returns once the server has done it
  void Destroy();

 private:
  std::string Ask(const std::string& command);
  pid_t pid_ = -1;
  FILE* to_host_ = nullptr;
  FILE* from_host_ = nullptr;
  std::string id_;
};

// Live processes (zombies left out) whose program file is `path`.
std::vector<pid_t> ProcessesOf(const std::string& path);

}  // namespace e2e
