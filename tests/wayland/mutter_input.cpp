// tavrel-mutter-input: input for a test's mutter, through its
// org.gnome.Mutter.RemoteDesktop session (virtual devices of its own), and its
// screen through org.gnome.Mutter.ScreenCast. Run as the session's user on its
// bus; driven by lines on stdin:
//   key CODE        a key pressed and released (an evdev code, 57 is space)
//   move DX DY      a relative pointer motion
//   click N         button N (1 left, 2 middle, 3 right) pressed and released
//   shot FILE       the primary monitor as a PNG: a screen cast of it for one
//                   frame, taken from PipeWire by gst-launch-1.0 (pipewiresrc),
//                   so the session needs pipewire and wireplumber running
// It prints "ready" once the session has started and "done" after each line
// mutter has answered; end of input stops the session.
#include <linux/input-event-codes.h>
#include <poll.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace {

constexpr const char kService[] = "org.gnome.Mutter.RemoteDesktop";
constexpr const char kSessionInterface[] = "org.gnome.Mutter.RemoteDesktop.Session";

sd_bus* g_bus = nullptr;
std::string g_session;

// A method of `service`'s object, answering an object path into *path when
// given; false, told on stderr, when it fails.
bool CallWith(const char* service, const std::string& object, const char* interface, const char* method,
              std::string* path, const char* types, va_list args) {
  sd_bus_message* call = nullptr;
  sd_bus_message* reply = nullptr;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message_new_method_call(g_bus, &call, service, object.c_str(), interface, method);
  if (*types) sd_bus_message_appendv(call, types, args);
  const int r = sd_bus_call(g_bus, call, 0, &error, &reply);
  const char* answer = nullptr;
  if (r >= 0 && path && sd_bus_message_read(reply, "o", &answer) >= 0) *path = answer;
  if (r < 0) std::fprintf(stderr, "tavrel-mutter-input: %s: %s\n", method, error.message ? error.message : "failed");
  sd_bus_error_free(&error);
  sd_bus_message_unref(reply);
  sd_bus_message_unref(call);
  return r >= 0;
}

// A method of the remote desktop session's.
bool Call(const char* method, const char* types, ...) {
  va_list args;
  va_start(args, types);
  const bool done = CallWith(kService, g_session, kSessionInterface, method, nullptr, types, args);
  va_end(args);
  return done;
}

// -- the screen ---------------------------------------------------------------

constexpr const char kCast[] = "org.gnome.Mutter.ScreenCast";

uint32_t g_node = 0;

int StreamAdded(sd_bus_message* message, void*, sd_bus_error*) {
  sd_bus_message_read(message, "u", &g_node);
  return 0;
}

// A method of the screen cast's.
bool CastCall(const std::string& object, const char* interface, const char* method, std::string* path,
              const char* types, ...) {
  va_list args;
  va_start(args, types);
  const bool done = CallWith(kCast, object, interface, method, path, types, args);
  va_end(args);
  return done;
}

bool Shot(const char* file) {
  const std::string session_interface = std::string(kCast) + ".Session";
  std::string session, stream;
  g_node = 0;
  if (!CastCall("/org/gnome/Mutter/ScreenCast", kCast, "CreateSession", &session, "a{sv}", 0) ||
      !CastCall(session, session_interface.c_str(), "RecordMonitor", &stream, "sa{sv}", "", 1, "cursor-mode", "u", 0))
    return false;
  sd_bus_slot* match = nullptr;
  sd_bus_match_signal(g_bus, &match, kCast, stream.c_str(), (std::string(kCast) + ".Stream").c_str(),
                      "PipeWireStreamAdded", StreamAdded, nullptr);
  bool done = CastCall(session, session_interface.c_str(), "Start", nullptr, "");
  const time_t deadline = time(nullptr) + 10;
  while (done && g_node == 0 && time(nullptr) < deadline) {
    if (sd_bus_process(g_bus, nullptr) > 0) continue;
    sd_bus_wait(g_bus, 500 * 1000);
  }
  if (g_node == 0) {
    std::fprintf(stderr, "tavrel-mutter-input: the screen cast gave no PipeWire stream\n");
    done = false;
  }
  if (done) {
    const pid_t child = fork();
    if (child == 0) {
      const std::string path = "path=" + std::to_string(g_node);
      const std::string location = std::string("location=") + file;
      execlp("timeout", "timeout", "20", "gst-launch-1.0", "-q", "pipewiresrc", path.c_str(), "num-buffers=1", "!",
             "videoconvert", "!", "pngenc", "!", "filesink", location.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    done = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  CastCall(session, session_interface.c_str(), "Stop", nullptr, "");
  sd_bus_slot_unref(match);
  return done;
}

// -- input ---------------------------------------------------------------------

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
    char file[100] = {};
    bool done = false;
    if (std::sscanf(line, "shot %99s", file) == 1)
      done = Shot(file);
    else if (std::sscanf(line, "key %u", &code) == 1)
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
