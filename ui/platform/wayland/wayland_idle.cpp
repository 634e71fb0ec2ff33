#include "ui/platform/wayland/wayland_idle.h"

#include <wayland-client.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "ext-idle-notify-v1-client-protocol.h"
#include "idle-client-protocol.h"
#include "ui/error.h"

namespace ui {

namespace {

class WaylandIdle final : public IdleSource {
 public:
  explicit WaylandIdle(int timeout_ms) : timeout_ms_(static_cast<uint32_t>(timeout_ms)) {}
  ~WaylandIdle() override {
    Forget();
    if (notifier_) ext_idle_notifier_v1_destroy(notifier_);
    if (kde_idle_) org_kde_kwin_idle_destroy(kde_idle_);
    if (seat_) wl_seat_destroy(seat_);
    if (registry_) wl_registry_destroy(registry_);
    if (display_) wl_display_disconnect(display_);
  }

  // False when there is no display, or it offers no idle protocol.
  bool Open() {
    display_ = wl_display_connect(nullptr);
    if (!display_) return false;
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistryListener, this);
    if (wl_display_roundtrip(display_) < 0 || !seat_ || (!notifier_ && !kde_idle_)) return false;
    Watch();
    return wl_display_flush(display_) >= 0;
  }

  const char* Name() const override { return notifier_ ? "ext_idle_notifier_v1" : "org_kde_kwin_idle"; }
  int Fd() const override { return wl_display_get_fd(display_); }

  void PrepareToWait() override {
    wl_display_dispatch_pending(display_);
    wl_display_flush(display_);
  }

  void Dispatch() override {
    if (wl_display_dispatch(display_) < 0)
      throw Error("EOSError", std::string("the connection to the Wayland compositor was lost: ") + std::strerror(errno));
  }

  bool Idle() const override { return idle_; }

  void Rearm() override {
    // A new notification counts from now; the old one may still think the
    // session idle if the saver ended before any input reached it.
    Forget();
    Watch();
    wl_display_flush(display_);
  }

 private:
  void Watch() {
    idle_ = false;
    if (notifier_) {
      notification_ = ext_idle_notifier_v1_get_idle_notification(notifier_, timeout_ms_, seat_);
      ext_idle_notification_v1_add_listener(notification_, &kNotificationListener, this);
    } else {
      kde_timeout_ = org_kde_kwin_idle_get_idle_timeout(kde_idle_, seat_, timeout_ms_);
      org_kde_kwin_idle_timeout_add_listener(kde_timeout_, &kKdeTimeoutListener, this);
    }
  }
  void Forget() {
    if (notification_) ext_idle_notification_v1_destroy(notification_);
    if (kde_timeout_) org_kde_kwin_idle_timeout_release(kde_timeout_);
    notification_ = nullptr;
    kde_timeout_ = nullptr;
  }

  static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto& self = *static_cast<WaylandIdle*>(data);
    const std::string_view what(interface);
    if (what == wl_seat_interface.name && !self.seat_)
      self.seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (what == ext_idle_notifier_v1_interface.name)
      self.notifier_ = static_cast<ext_idle_notifier_v1*>(
          wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
    else if (what == org_kde_kwin_idle_interface.name)
      self.kde_idle_ =
          static_cast<org_kde_kwin_idle*>(wl_registry_bind(registry, name, &org_kde_kwin_idle_interface, 1));
  }
  static void GlobalRemove(void*, wl_registry*, uint32_t) {}
  static constexpr wl_registry_listener kRegistryListener = {Global, GlobalRemove};

  static void Idled(void* data, ext_idle_notification_v1*) { static_cast<WaylandIdle*>(data)->idle_ = true; }
  static void Resumed(void* data, ext_idle_notification_v1*) { static_cast<WaylandIdle*>(data)->idle_ = false; }
  static constexpr ext_idle_notification_v1_listener kNotificationListener = {Idled, Resumed};
  static void KdeIdle(void* data, org_kde_kwin_idle_timeout*) { static_cast<WaylandIdle*>(data)->idle_ = true; }
  static void KdeResumed(void* data, org_kde_kwin_idle_timeout*) { static_cast<WaylandIdle*>(data)->idle_ = false; }
  static constexpr org_kde_kwin_idle_timeout_listener kKdeTimeoutListener = {KdeIdle, KdeResumed};

  uint32_t timeout_ms_;
  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  ext_idle_notifier_v1* notifier_ = nullptr;
  org_kde_kwin_idle* kde_idle_ = nullptr;
  ext_idle_notification_v1* notification_ = nullptr;
  org_kde_kwin_idle_timeout* kde_timeout_ = nullptr;
  bool idle_ = false;
};

}  // namespace

std::unique_ptr<IdleSource> OpenWaylandIdle(int timeout_ms) {
  auto source = std::make_unique<WaylandIdle>(timeout_ms);
  if (!source->Open()) return nullptr;
  return source;
}

}  // namespace ui
