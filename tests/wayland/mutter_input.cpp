// tavrel-mutter-input: input for a test's mutter, through its
// org.gnome.Mutter.RemoteDesktop session (virtual devices of its own, with no
// screen cast). Run as the session's user on its bus; driven by lines on stdin:
//   key CODE        a key pressed and released (an evdev code, 57 is space)
//   move DX DY      a relative pointer motion
//   click N         button N (1 left, 2 middle, 3 right) pressed and released
// It prints "ready" once the session has started and "done" after each line
// mutter has answered; end of input stops the session.
#include <linux/input-event-codes.h>
#include <systemd/sd-bus.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char kService[] = "org.gnome.Mutter.RemoteDesktop";
constexpr const char kSessionInterface[] = "org.gnome.Mutter.RemoteDesktop.Session";

sd_bus* g_bus = nullptr;
std::string g_session;

bool Call(const char* method, const char* types, ...) {
  sd_bus_message* call = nullptr;
  sd_bus_message* reply = nullptr;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message_new_method_call(g_bus, &call, kService, g_session.c_str(), kSessionInterface, method);
  va_list args;
  va_start(args, types);
  if (*types) sd_bus_message_appendv(call, types, args);
  va_end(args);
  const int r = sd_bus_call(g_bus, call, 0, &error, &reply);
  if (r < 0) std::fprintf(stderr, "tavrel-mutter-input: %s: %s\n", method, error.message ? error.message : "failed");
  sd_bus_error_free(&error);
  sd_bus_message_unref(reply);
  sd_bus_message_unref(call);
  return r >= 0;
}

bool Key(uint32_t code) {
  return Call("NotifyKeyboardKeycode", "ub", code, 1) && Call("NotifyKeyboardKeycode", "ub", code, 0);
}

}  // namespace

int main() {
  if (sd_bus_open_user(&g_bus) < 0) {
    std::fprintf(stderr, "tavrel-mutter-input: no session bus\n");
    return 1;
  }
  sd_bus_message* reply = nullptr;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  const char* path = nullptr;
  if (sd_bus_call_method(g_bus, kService, "/org/gnome/Mutter/RemoteDesktop", kService, "CreateSession", &error, &reply,
                         "") < 0 ||
      sd_bus_message_read(reply, "o", &path) < 0) {
    std::fprintf(stderr, "tavrel-mutter-input: CreateSession: %s\n", error.message ? error.message : "failed");
    return 1;
  }
  g_session = path;
  sd_bus_message_unref(reply);
  if (!Call("Start", "")) return 1;
  // The first key after Start is lost: one that changes nothing goes first.
  if (!Key(KEY_LEFTSHIFT)) return 1;
  std::printf("ready\n");
  std::fflush(stdout);
  char line[128];
  while (std::fgets(line, sizeof line, stdin)) {
    unsigned code = 0;
    int button = 0;
    double dx = 0, dy = 0;
    bool done = false;
    if (std::sscanf(line, "key %u", &code) == 1)
      done = Key(code);
    else if (std::sscanf(line, "move %lf %lf", &dx, &dy) == 2)
      done = Call("NotifyPointerMotionRelative", "dd", dx, dy);
    else if (std::sscanf(line, "click %d", &button) == 1) {
      const int code_of = button == 3 ? BTN_RIGHT : button == 2 ? BTN_MIDDLE : BTN_LEFT;
      done = Call("NotifyPointerButton", "ib", code_of, 1) && Call("NotifyPointerButton", "ib", code_of, 0);
    }
    std::printf(done ? "done\n" : "failed\n");
    std::fflush(stdout);
  }
  Call("Stop", "");
  sd_bus_flush_close_unref(g_bus);
  return 0;
}
