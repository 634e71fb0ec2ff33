// A private headless KWin for one test: `kwin_wayland --virtual` with its
// outputs made at the start (W x H each, side by side, at one scale), run as
// nobody with a runtime folder and a session bus of its own
// (PrivateSessionBus), no lock screen, global shortcuts or activities. Its
// pixels come from org.kde.KWin.ScreenShot2 and its input from
// org_kde_kwin_fake_input, its outputs are turned on and off through
// kde_output_management_v2, all through tavrel-kwin-tool run as its client,
// with KWin's permission checks off for them. KWin 5.27 offers
// ext_idle_notifier_v1, org_kde_kwin_idle and the layer shell.
//
// kwin_wayland is installed with a file capability (cap_sys_resource) that a
// sandbox may refuse to run ("Operation not permitted"); the session runs a
// copy, which has none.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "tests/display/process.h"
#include "tests/display/xvfb.h"
#include "tests/wayland/session_bus.h"
#include "tests/wayland/sway_session.h"
#include "tests/x11/xscreensaver_session.h"

namespace e2e {

struct KwinOptions {
  int width = 1024, height = 768;  // each output's, in logical pixels
  int outputs = 1;
  double scale = 1;
};

class KwinSession {
 public:
  // Why this machine cannot run it (no kwin_wayland or dbus-daemon; no user
  // nobody; not root), or empty when it can.
  static std::string Unavailable();

  // Starts KWin and waits until its Wayland socket and its screenshots answer.
  explicit KwinSession(const KwinOptions& options = {});
  ~KwinSession();
  KwinSession(const KwinSession&) = delete;
  KwinSession& operator=(const KwinSession&) = delete;

  const KwinOptions& Options() const { return options_; }
  // The environment of a client of this compositor (its socket, runtime
  // folder and session bus).
  std::vector<std::string> Env() const;
  // argv run as nobody in that environment.
  std::vector<std::string> AsNobody(const std::vector<std::string>& argv) const;
  // The whole workspace, at the outputs' own pixels; saved as `png` when given.
  Screenshot Shot(const std::string& png = "") const;
  // A key pressed and released, by its evdev code (KEY_SPACE is 57).
  void Key(int evdev_code) const;
  // The pointer by an offset; a button pressed and released (1 left, 2 middle, 3 right).
  void PointerBy(int dx, int dy) const;
  void Click(int button = 1) const;
  // The output at this index (0: the first) enabled or disabled, once KWin applied it.
  void SetOutputEnabled(int index, bool on) const;

  bool Running();
  const std::string& RuntimeDir() const { return runtime_.path(); }
  std::string Log() const;

 private:
  void Tool(const std::vector<std::string>& args) const;

  KwinOptions options_;
  NobodysRuntime runtime_;
  ReadableStage programs_;  // the copy of kwin_wayland, and tavrel-kwin-tool
  std::string kwin_, tool_, log_;
  std::unique_ptr<PrivateSessionBus> bus_;
  std::unique_ptr<Process> kwin_process_;
};

}  // namespace e2e
