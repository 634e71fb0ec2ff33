// tavrel-mutter-input: input for a test's mutter, through its
// org.gnome.Mutter.RemoteDesktop session (virtual devices of its own), and its
// screen through org.gnome.Mutter.ScreenCast. Run as the session's user on its
// bus; driven by lines on stdin:
//   key CODE        a key pressed and released (an evdev code, 57 is space)
//   move DX DY      a relative pointer motion
//   click N         button N (1 left, 2 middle, 3 right) pressed and released
//   shot FILE [CONNECTOR]
//                   a monitor (the primary one, or the one on CONNECTOR) as a
//                   PNG: a screen cast of it for one frame, taken from
//                   PipeWire by gst-launch-1.0 (pipewiresrc)
//   plug WxH        a monitor of W x H plugged in: a virtual screen cast
//                   stream, consumed as long as it stays
//   unplug          the latest monitor plugged in removed
// Screenshots and plugged monitors need pipewire and wireplumber running.
// It prints "ready" once the session has started and "done" after each line
// mutter has answered; end of input stops the session.
#include <linux/input-event-codes.h>
#include <poll.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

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

void StopCast(const std::string& session) {
  CastCall(session, (std::string(kCast) + ".Session").c_str(), "Stop", nullptr, "");
}

// A screen cast session started with one stream (RecordMonitor or
// RecordVirtual, whose arguments follow `types`); its PipeWire node in *node,
// its session's path in *session. False, told on stderr, when it fails.
bool StartCast(std::string* session, uint32_t* node, const char* record, const char* types, ...) {
  const std::string session_interface = std::string(kCast) + ".Session";
  std::string stream;
  g_node = 0;
  if (!CastCall("/org/gnome/Mutter/ScreenCast", kCast, "CreateSession", session, "a{sv}", 0)) return false;
  va_list args;
  va_start(args, types);
  const bool recorded = CallWith(kCast, *session, session_interface.c_str(), record, &stream, types, args);
  va_end(args);
  if (!recorded) {
    StopCast(*session);
    return false;
  }
  sd_bus_slot* match = nullptr;
  sd_bus_match_signal(g_bus, &match, kCast, stream.c_str(), (std::string(kCast) + ".Stream").c_str(),
                      "PipeWireStreamAdded", StreamAdded, nullptr);
  bool done = CastCall(*session, session_interface.c_str(), "Start", nullptr, "");
  const time_t deadline = time(nullptr) + 10;
  while (done && g_node == 0 && time(nullptr) < deadline) {
    if (sd_bus_process(g_bus, nullptr) > 0) continue;
    sd_bus_wait(g_bus, 500 * 1000);
  }
  sd_bus_slot_unref(match);
  if (done && g_node == 0) {
    std::fprintf(stderr, "tavrel-mutter-input: the screen cast gave no PipeWire stream\n");
    done = false;
  }
  if (!done) StopCast(*session);
  *node = g_node;
  return done;
}

// gst-launch-1.0 on a PipeWire node, with the rest of its pipeline; its
// pid. A bounded one is stopped after 20 s whatever it waits for.
pid_t Launch(uint32_t node, bool bounded, const std::vector<std::string>& rest) {
  const pid_t child = fork();
  if (child == 0) {
    std::vector<std::string> argv{"gst-launch-1.0", "-q", "pipewiresrc", "path=" + std::to_string(node)};
    if (bounded) argv.insert(argv.begin(), {"timeout", "20"});
    argv.insert(argv.end(), rest.begin(), rest.end());
    std::vector<char*> args;
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  return child;
}

bool Shot(const char* file, const char* connector) {
  std::string session;
  uint32_t node = 0;
  if (!StartCast(&session, &node, "RecordMonitor", "sa{sv}", connector, 1, "cursor-mode", "u", 0)) return false;
  int status = 0;
  waitpid(Launch(node, true, {"num-buffers=1", "!", "videoconvert", "!", "pngenc", "!", "filesink",
                        std::string("location=") + file}),
          &status, 0);
  StopCast(session);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The monitors plugged in by "plug", the latest last: each a screen cast
// session with a virtual stream, and the gst-launch-1.0 that consumes it
// (mutter makes the monitor once a consumer has taken the stream's format,
// of the size it asked for, and removes it when the session stops).
struct Plugged {
  std::string session;
  pid_t consumer;
};
std::vector<Plugged> g_plugged;

bool Plug(int width, int height) {
  Plugged plugged;
  uint32_t node = 0;
  if (!StartCast(&plugged.session, &node, "RecordVirtual", "a{sv}", 1, "cursor-mode", "u", 0)) return false;
  const std::string caps = "video/x-raw,width=" + std::to_string(width) + ",height=" + std::to_string(height);
  plugged.consumer = Launch(node, false, {"!", caps, "!", "fakesink"});
  g_plugged.push_back(plugged);
  return true;
}

bool Unplug() {
  if (g_plugged.empty()) return false;
  const Plugged plugged = g_plugged.back();
  g_plugged.pop_back();
  StopCast(plugged.session);
  kill(plugged.consumer, SIGTERM);
  waitpid(plugged.consumer, nullptr, 0);
  return true;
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
    char file[100] = {}, connector[40] = {};
    int width = 0, height = 0;
    bool done = false;
    if (std::sscanf(line, "shot %99s %39s", file, connector) >= 1)
      done = Shot(file, connector);
    else if (std::sscanf(line, "plug %dx%d", &width, &height) == 2)
      done = Plug(width, height);
    else if (std::strncmp(line, "unplug", 6) == 0)
      done = Unplug();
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
  while (Unplug()) {
  }
  Call("Stop", "");
  sd_bus_flush_close_unref(g_bus);
  return 0;
}
