// Reading a window's properties back over a connection of the test's own, as
// a window manager or a taskbar reads them.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct WindowProperties {
  std::string wm_class;        // "name\0Class\0"
  std::string net_wm_name;     // UTF-8
  std::string wm_name;         // as stored (the locale's encoding or compound text)
  std::string client_machine;  // WM_CLIENT_MACHINE
  std::vector<long> pid;       // _NET_WM_PID
  std::vector<uint32_t> icon;  // _NET_WM_ICON: width, height, pixels, for each size
  std::vector<std::string> protocols;  // WM_PROTOCOLS, by name
  bool override_redirect = false;
  struct SizeHints {
    long flags = 0;
    int min_width = 0, min_height = 0;
  };
  std::optional<SizeHints> normal_hints;  // WM_NORMAL_HINTS
};

// Nothing when the display or the window cannot be read.
std::optional<WindowProperties> ReadProperties(const std::string& display, unsigned long window);

// This machine's name, as WM_CLIENT_MACHINE should tell it.
std::string HostName();

}  // namespace e2e
