// tavrel-session-manager-stub: a stand-in for gnome-session on a test's private
// session bus, as far as a saver asks it: org.gnome.SessionManager's
// IsInhibited(flags) and its InhibitorAdded/InhibitorRemoved signals. Driven
// by lines on stdin:
//   inhibit FLAGS   an inhibitor with these GsmInhibitorFlags (8: idle) comes
//   uninhibit       it goes
// It prints "ready" once it owns the name and "done" after each line, when the
// signal is on the bus; end of input ends it.
#include <poll.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char kName[] = "org.gnome.SessionManager";
constexpr const char kPath[] = "/org/gnome/SessionManager";
constexpr const char kInhibitor[] = "/org/gnome/SessionManager/Inhibitor1";

uint32_t g_flags = 0;  // of the one inhibitor there is; 0: none

int IsInhibited(sd_bus_message* call, void*, sd_bus_error*) {
  uint32_t asked = 0;
  if (sd_bus_message_read(call, "u", &asked) < 0) return -EINVAL;
  return sd_bus_reply_method_return(call, "b", (g_flags & asked) != 0);
}

const sd_bus_vtable kVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("IsInhibited", "u", "b", IsInhibited, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_SIGNAL("InhibitorAdded", "o", 0),
    SD_BUS_SIGNAL("InhibitorRemoved", "o", 0),
    SD_BUS_VTABLE_END};

}  // namespace

int main() {
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0 || sd_bus_add_object_vtable(bus, nullptr, kPath, kName, kVtable, nullptr) < 0 ||
      sd_bus_request_name(bus, kName, 0) < 0) {
    std::fprintf(stderr, "tavrel-session-manager-stub: cannot own %s\n", kName);
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  char line[128];
  size_t held = 0;
  for (;;) {
    while (sd_bus_process(bus, nullptr) > 0) {
    }
    sd_bus_flush(bus);
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {sd_bus_get_fd(bus), POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) continue;
    if (!(fds[0].revents & (POLLIN | POLLHUP))) continue;
    const ssize_t n = read(STDIN_FILENO, line + held, sizeof line - 1 - held);
    if (n <= 0) break;
    held += static_cast<size_t>(n);
    line[held] = '\0';
    while (char* end = std::strchr(line, '\n')) {
      *end = '\0';
      unsigned flags = 0;
      if (std::sscanf(line, "inhibit %u", &flags) == 1) {
        g_flags = flags;
        sd_bus_emit_signal(bus, kPath, kName, "InhibitorAdded", "o", kInhibitor);
      } else if (std::strcmp(line, "uninhibit") == 0) {
        g_flags = 0;
        sd_bus_emit_signal(bus, kPath, kName, "InhibitorRemoved", "o", kInhibitor);
      }
      sd_bus_flush(bus);
      std::printf("done\n");
      std::fflush(stdout);
      held -= static_cast<size_t>(end + 1 - line);
      std::memmove(line, end + 1, held + 1);
    }
  }
  sd_bus_flush_close_unref(bus);
  return 0;
}
