#include "ui/platform/dbus/gnome_idle.h"

#include <systemd/sd-bus.h>

#include <cstring>
#include <string>

#include "ui/error.h"

namespace ui {

namespace {

constexpr const char kMonitor[] = "org.gnome.Mutter.IdleMonitor";
constexpr const char kMonitorPath[] = "/org/gnome/Mutter/IdleMonitor/Core";
constexpr const char kSession[] = "org.gnome.SessionManager";
constexpr const char kSessionPath[] = "/org/gnome/SessionManager";
// GsmInhibitorFlag: the session is not to be marked idle.
constexpr uint32_t kInhibitIdle = 8;

class GnomeIdle final : public IdleSource {
 public:
  explicit GnomeIdle(int timeout_ms) : timeout_ms_(static_cast<uint64_t>(timeout_ms)) {}
  ~GnomeIdle() override {
    if (bus_) sd_bus_flush_close_unref(bus_);
  }

  bool Open() {
    if (sd_bus_open_user(&bus_) < 0) return false;
    if (sd_bus_match_signal(bus_, nullptr, kMonitor, kMonitorPath, kMonitor, "WatchFired", WatchFired, this) < 0)
      return false;
    for (const char* change : {"InhibitorAdded", "InhibitorRemoved"})
      if (sd_bus_match_signal(bus_, nullptr, kSession, kSessionPath, kSession, change, InhibitorsChanged, this) < 0)
        return false;
    idle_watch_ = Call("AddIdleWatch", timeout_ms_);
    if (idle_watch_ == 0) return false;
    AskInhibited();
    return true;
  }

  const char* Name() const override { return kMonitor; }
  int Fd() const override { return sd_bus_get_fd(bus_); }
  void PrepareToWait() override { sd_bus_flush(bus_); }

  void Dispatch() override {
    for (;;) {
      const int r = sd_bus_process(bus_, nullptr);
      if (r < 0) throw Error("EOSError", std::string("the connection to the session bus was lost: ") + std::strerror(-r));
      if (r == 0) return;
    }
  }

  bool Idle() const override { return idle_ && !inhibited_; }
  void Rearm() override { idle_ = false; }

 private:
  // A monitor method that answers a watch's id; 0 when it fails.
  uint32_t Call(const char* method, uint64_t interval) {
    sd_bus_message* reply = nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    const int r = interval ? sd_bus_call_method(bus_, kMonitor, kMonitorPath, kMonitor, method, &error, &reply,
                                                "t", interval)
                           : sd_bus_call_method(bus_, kMonitor, kMonitorPath, kMonitor, method, &error, &reply, "");
    uint32_t id = 0;
    if (r < 0 || sd_bus_message_read(reply, "u", &id) < 0) id = 0;
    sd_bus_message_unref(reply);
    sd_bus_error_free(&error);
    return id;
  }

  void AskInhibited() {
    // Asked without waiting: the answer comes through the loop. A session
    // without gnome-session answers with an error, which inhibits nothing.
    sd_bus_call_method_async(bus_, nullptr, kSession, kSessionPath, kSession, "IsInhibited",
                             InhibitedAnswer, this, "u", kInhibitIdle);
  }

  static int WatchFired(sd_bus_message* message, void* data, sd_bus_error*) {
    auto& self = *static_cast<GnomeIdle*>(data);
    uint32_t id = 0;
    if (sd_bus_message_read(message, "u", &id) < 0) return 0;
    if (id == self.idle_watch_) {
      self.idle_ = true;
      // Fires once, at the next input.
      if (self.active_watch_ == 0) self.active_watch_ = self.Call("AddUserActiveWatch", 0);
    } else if (id == self.active_watch_ && id != 0) {
      self.active_watch_ = 0;
      self.idle_ = false;
    }
    return 0;
  }

  static int InhibitorsChanged(sd_bus_message*, void* data, sd_bus_error*) {
    static_cast<GnomeIdle*>(data)->AskInhibited();
    return 0;
  }

  static int InhibitedAnswer(sd_bus_message* reply, void* data, sd_bus_error*) {
    auto& self = *static_cast<GnomeIdle*>(data);
    int inhibited = 0;
    self.inhibited_ = !sd_bus_message_is_method_error(reply, nullptr) &&
                      sd_bus_message_read(reply, "b", &inhibited) >= 0 && inhibited;
    return 0;
  }

  uint64_t timeout_ms_;
  sd_bus* bus_ = nullptr;
  uint32_t idle_watch_ = 0;
  uint32_t active_watch_ = 0;
  bool idle_ = false;
  bool inhibited_ = false;
};

}  // namespace

std::unique_ptr<IdleSource> OpenGnomeIdle(int timeout_ms) {
  auto source = std::make_unique<GnomeIdle>(timeout_ms);
  if (!source->Open()) return nullptr;
  return source;
}

}  // namespace ui
