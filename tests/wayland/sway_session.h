// A private headless sway for one test: the pixman renderer, no input
// devices but a virtual keyboard and pointer (tools/wayland-input) made at
// the start, as a seat with real ones has them, outputs made and sized by
// the test, run as user `nobody` (sway refuses root) with a runtime folder of
// its own (mode 0700). The programs a
// test runs on it (tavrel, grim, wtype, swaymsg, swayidle) run as nobody with
// the same XDG_RUNTIME_DIR, WAYLAND_DISPLAY and SWAYSOCK.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "tests/display/process.h"
#include "tests/display/xvfb.h"

namespace e2e {

// A runtime folder (XDG_RUNTIME_DIR) of user nobody's own, mode 0700, as a
// compositor wants it; removed with everything in it.
class NobodysRuntime {
 public:
  NobodysRuntime();
  const std::string& path() const { return dir_.path(); }
  // The first entry named prefix* that is not a lock file ("wayland-" finds
  // the compositor's socket), or empty.
  std::string Find(const std::string& prefix) const;

 private:
  TempDir dir_{"tavrel-wayland"};
};

// argv run as nobody with DISPLAY cleared and these environment entries.
// setpriv runs the program itself as nobody (no process in between), so a
// signal to the process is a signal to the program.
std::vector<std::string> AsNobodyWith(const std::vector<std::string>& env, const std::vector<std::string>& argv);

// Why this machine cannot run a compositor and its clients as nobody through
// setpriv (no setpriv, no user nobody, not root), or empty when it can.
std::string CompositorAsNobodyUnavailable();

// Reads a binary PPM (what `convert` writes for "ppm:-").
Screenshot FromPpm(const std::string& ppm);

struct Output {
  std::string name;  // HEADLESS-1, HEADLESS-2, ...
  int x = 0, y = 0, width = 0, height = 0;  // in the layout, logical pixels
  int scale = 1;
};

class SwaySession {
 public:
  // Why this machine cannot run it (no sway, grim or wtype; no user nobody;
  // not root), or empty when it can.
  static std::string Unavailable();

  // Starts sway with one output of this mode and waits until it answers.
  explicit SwaySession(const Output& first);
  ~SwaySession();
  SwaySession(const SwaySession&) = delete;
  SwaySession& operator=(const SwaySession&) = delete;

  // Makes another output (`create_output`) at this place, mode and scale.
  Output AddOutput(const Output& wanted);
  // Sets an output's mode, place and scale again.
  void SetOutput(const Output& output);
  const std::vector<Output>& Outputs() const { return outputs_; }

  // The environment of a client of this compositor.
  std::vector<std::string> Env() const;
  // argv run as nobody in that environment.
  std::vector<std::string> AsNobody(const std::vector<std::string>& argv) const;
  // swaymsg with these arguments; its exit status, its output in *out.
  int Msg(const std::vector<std::string>& args, std::string* out = nullptr) const;
  // What the output shows, at its own scale (grim -o); saved as `png` when given.
  Screenshot Shot(const std::string& output, const std::string& png = "") const;
  // Types a key by name (wtype -k), through a virtual keyboard.
  void Key(const std::string& keysym) const;
  // The seat's pointer: to a place in the layout, by an offset, a click.
  // The seat's pointer: to a place in the layout, by an offset, a click.
  void PointerTo(int x, int y) const;
  void PointerBy(int dx, int dy) const;
  void Click(int button = 1) const;

  bool Running();
  void Kill();  // the compositor dies under its clients
  const std::string& RuntimeDir() const { return runtime_.path(); }
  std::string Log() const;

 private:
  NobodysRuntime runtime_;
  std::string wayland_display_, swaysock_, log_;
  std::vector<Output> outputs_;
  std::unique_ptr<Process> sway_;
  class VirtualInput;
  std::unique_ptr<VirtualInput> input_;
};

}  // namespace e2e
