// A private headless mutter for one test: `mutter --headless --wayland
// --no-x11` with its virtual monitors made at the start (W x H each), run as
// nobody with a runtime folder and a session bus of its own
// (PrivateSessionBus). It offers Wayland clients no idle protocol and no layer
// shell, as GNOME's compositor does; its session bus has
// org.gnome.Mutter.IdleMonitor. Input comes through its
// org.gnome.Mutter.RemoteDesktop (tavrel-mutter-input), screenshots (when
// asked for: they need PipeWire, started for them) through its
// org.gnome.Mutter.ScreenCast, gnome-session's inhibitors from a stand-in
// (StandInSessionManager). Monitors are at scale 1: mutter takes a scale from
// its settings, not from the command line.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/display/process.h"
#include "tests/wayland/line_tool.h"
#include "tests/wayland/session_bus.h"
#include "tests/wayland/sway_session.h"
#include "tests/x11/xscreensaver_session.h"

namespace e2e {

struct MutterOptions {
  int width = 1024, height = 768;  // each monitor's
  int outputs = 1;
  // pipewire and wireplumber run in the session, for Shot and Plug.
  bool screenshots = false;
};

class MutterSession {
 public:
  // Why this machine cannot run it (no mutter or dbus-daemon; no user
  // nobody; not root), or empty when it can.
  static std::string Unavailable();

  // Starts mutter and waits until its Wayland socket and its remote desktop answer.
  explicit MutterSession(const MutterOptions& options = {});
  ~MutterSession();
  MutterSession(const MutterSession&) = delete;
  MutterSession& operator=(const MutterSession&) = delete;

  const MutterOptions& Options() const { return options_; }
  // The environment of a client of this compositor (its socket, runtime
  // folder and session bus).
  std::vector<std::string> Env() const;
  // argv run as nobody in that environment.
  std::vector<std::string> AsNobody(const std::vector<std::string>& argv) const;
  // The primary monitor, or the one on `connector` ("Meta-1" is the first
  // plugged in), through a screen cast of one frame; saved as `png` when
  // given. Only with MutterOptions::screenshots.
  Screenshot Shot(const std::string& png = "", const std::string& connector = "") const;
  // A monitor of W x H plugged in (a virtual screen cast stream, kept
  // consumed), and the latest plugged in removed. Only with
  // MutterOptions::screenshots, as they need PipeWire too.
  void Plug(int width, int height) const;
  void Unplug() const;
  // A key pressed and released, by its evdev code (KEY_SPACE is 57).
  void Key(int evdev_code) const;
  // The pointer by an offset; a button pressed and released (1 left, 2 middle, 3 right).
  void PointerBy(int dx, int dy) const;
  void Click(int button = 1) const;
  // A program of the tests copied where nobody may run it; returns its path.
  std::string Stage(const std::string& program, const std::string& name) const;

  bool Running();
  const std::string& RuntimeDir() const { return runtime_.path(); }
  std::string Log() const;

 private:
  void NeedPipeWire() const;

  MutterOptions options_;
  NobodysRuntime runtime_;
  mutable ReadableStage programs_;
  std::string log_;
  std::unique_ptr<PrivateSessionBus> bus_;
  std::unique_ptr<Process> pipewire_, wireplumber_, mutter_;
  std::unique_ptr<LineTool> input_;
};

// gnome-session as far as a saver asks it, on the session's bus: one
// inhibitor at a time, with GsmInhibitorFlags (8: idle).
class StandInSessionManager {
 public:
  explicit StandInSessionManager(const MutterSession& session);
  void Inhibit(uint32_t flags) { tool_.Say("inhibit " + std::to_string(flags)); }
  void Uninhibit() { tool_.Say("uninhibit"); }

 private:
  LineTool tool_;
};

}  // namespace e2e
