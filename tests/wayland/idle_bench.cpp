// tavrel-idle-bench: what `tavrel --idle` costs while it waits, on each
// compositor the tests run (sway 1.7: org_kde_kwin_idle; KWin:
// ext_idle_notifier_v1; mutter: its idle monitor on the session bus), as
// nobody on a private headless session of each. For each: its wakes over a
// minute of waiting with no input (voluntary context switches: each is a
// sleep in poll() that something ended), its resident memory while it waits
// before any saver (VmRSS) and after one saver ran and input ended it (VmRSS,
// and VmHWM, its peak), and the resident memory of the saver's own process
// while it shows. A benchmark, not a test: it
// prints figures and judges nothing (scripts/bench-idle runs it).
//   tavrel-idle-bench [SECONDS]   the waiting time measured, 60 by default
#include <linux/input-event-codes.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "tests/display/waiting_process.h"
#include "tests/wayland/kwin_session.h"
#include "tests/wayland/mutter_session.h"
#include "tests/wayland/sway_session.h"
#include "tests/wayland/wayland_support.h"

namespace e2e {
namespace {

long StatusKb(pid_t pid, const std::string& field) {
  std::istringstream status(ReadFile("/proc/" + std::to_string(pid) + "/status"));
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return -1;
}

void Measure(const char* name, const char* source, int seconds,
             const std::function<std::vector<std::string>(const std::vector<std::string>&)>& as_nobody,
             const std::function<void()>& key) {
  StagedTavrel staged;
  {
    Process tavrel(as_nobody({staged.program(), "--idle", "3600"}));
    if (!WaitsForIdle(tavrel)) {
      std::printf("%-7s %-30s it did not come to wait\n", name, source);
      return;
    }
    const long before = StatusKb(tavrel.pid(), "voluntary_ctxt_switches");
    const long rss = StatusKb(tavrel.pid(), "VmRSS");
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const long wakes = StatusKb(tavrel.pid(), "voluntary_ctxt_switches") - before;
    std::printf("%-7s %-30s waiting: %ld wakes in %d s (%.1f a minute), VmRSS %ld kB\n", name, source, wakes, seconds,
                static_cast<double>(wakes) * 60.0 / seconds, rss);
    tavrel.Signal(SIGTERM);
    tavrel.WaitForExit(5s);
  }
  Process tavrel(as_nobody({staged.program(), "--idle", "2"}));
  // The saver shows after 2 s; a key ends it, and it waits again.
  std::this_thread::sleep_for(5s);
  // The saver is the waiting process's child.
  const std::string children =
      ReadFile("/proc/" + std::to_string(tavrel.pid()) + "/task/" + std::to_string(tavrel.pid()) + "/children");
  const long shown_rss = children.empty() ? -1 : StatusKb(std::stoi(children), "VmRSS");
  key();
  std::this_thread::sleep_for(500ms);
  if (!WaitsForIdle(tavrel)) {
    std::printf("%-7s %-30s it did not wait again after the saver\n", name, source);
    return;
  }
  std::printf("%-7s %-30s the saver's process: VmRSS %ld kB; waiting again: VmRSS %ld kB (peak VmHWM %ld kB)\n",
              name, source,
              shown_rss, StatusKb(tavrel.pid(), "VmRSS"), StatusKb(tavrel.pid(), "VmHWM"));
  tavrel.Signal(SIGTERM);
  tavrel.WaitForExit(5s);
}

}  // namespace
}  // namespace e2e

int main(int argc, char** argv) {
  using namespace e2e;
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
  if (const std::string why = SwaySession::Unavailable(); !why.empty()) {
    std::printf("sway    skipped: %s\n", why.c_str());
  } else {
    SwaySession sway({"HEADLESS-1", 0, 0, 1920, 1080});
    Measure("sway", "org_kde_kwin_idle", seconds, [&](const auto& a) { return sway.AsNobody(a); },
            [&] { sway.Key("space"); });
  }
  if (const std::string why = KwinSession::Unavailable(); !why.empty()) {
    std::printf("kwin    skipped: %s\n", why.c_str());
  } else {
    KwinSession kwin(KwinOptions{1920, 1080, 1, 1});
    Measure("kwin", "ext_idle_notifier_v1", seconds, [&](const auto& a) { return kwin.AsNobody(a); },
            [&] { kwin.Key(KEY_SPACE); });
  }
  if (const std::string why = MutterSession::Unavailable(); !why.empty()) {
    std::printf("mutter  skipped: %s\n", why.c_str());
  } else {
    MutterSession mutter(MutterOptions{1920, 1080, 1});
    Measure("mutter", "org.gnome.Mutter.IdleMonitor", seconds, [&](const auto& a) { return mutter.AsNobody(a); },
            [&] { mutter.Key(KEY_SPACE); });
  }
  return 0;
}
