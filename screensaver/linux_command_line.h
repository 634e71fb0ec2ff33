// The command line of the Linux program tavrel, in the conventions of X
// screensaver hosts: -root, -window-id ID, -window, -fullscreen, and
// -background where the desktop has layers (Wayland); --idle SECONDS, the
// saver started by the session's own idle signal; --data DIR,
// --seed N, --backend NAME, --help, --version. Every option takes one dash or
// two (hosts rewrite "-root" as "--root"); the last of the window options wins.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

enum class LinuxMode {
  kOwnWindow,   // -window, or no window option: a resizable window of our own
  kRoot,        // -root: $XSCREENSAVER_WINDOW, else the root window
  kWindowId,    // -window-id ID
  kFullScreen,  // -fullscreen: for locker commands and idle daemons, ended by input
  kBackground,  // -background: under the windows, on every monitor (desktop layers)
  kIdle,        // --idle SECONDS: waits for the session to be idle, then -fullscreen; again and again
};

// The longest --idle wait: a day.
constexpr int kMaxIdleSeconds = 86400;

struct LinuxOptions {
  LinuxMode mode = LinuxMode::kOwnWindow;
  uint64_t window_id = 0;
  int idle_seconds = 0;  // --idle; 1 to kMaxIdleSeconds
  std::string data_folder;  // --data; empty when not given
  std::optional<uint64_t> seed;
  std::string backend;  // --backend; empty: chosen from the session
  bool help = false;
  bool version = false;
};

struct LinuxCommandLine {
  LinuxOptions options;
  std::string error;  // set: a bad command line (exit code 2)
};

// args without the program's name.
LinuxCommandLine ParseLinuxCommandLine(const std::vector<std::string>& args);

// A window id as hosts write it: hexadecimal after "0x" or "0X", or decimal;
// nothing else, no sign, no blanks, not 0, within 32 bits.
std::optional<uint64_t> ParseWindowId(std::string_view text);

extern const char kLinuxUsage[];
extern const char kVersion[];

}  // namespace tavrel
