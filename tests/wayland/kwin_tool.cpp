// tavrel-kwin-tool: what a test asks of a KWin session, as a client of it (run
// as the session's user, on its Wayland socket and session bus):
//   shot FILE.ppm    the whole workspace (org.kde.KWin.ScreenShot2
//                    CaptureWorkspace; KWin started with
//                    KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1), as a PPM
//   key CODE         a key pressed and released (an evdev code, 57 is space)
//   move DX DY       a relative pointer motion
//   click N          button N (1 left, 2 middle, 3 right) pressed and released
//   output N on|off  the Nth output (0 the first KWin announced) enabled or
//                    disabled, through kde_output_management_v2
// Input goes through org_kde_kwin_fake_input (KWIN_WAYLAND_NO_PERMISSION_CHECKS=1).
// Exit status 0 when it was done, 1 with a message when not.
#include <linux/input-event-codes.h>
#include <poll.h>
#include <systemd/sd-bus.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fake-input-client-protocol.h"
#include "kde-output-device-v2-client-protocol.h"
#include "kde-output-management-v2-client-protocol.h"

namespace {

int Fail(const std::string& why) {
  std::fprintf(stderr, "tavrel-kwin-tool: %s\n", why.c_str());
  return 1;
}

// -- the screenshot ----------------------------------------------------------

struct Image {
  uint32_t width = 0, height = 0, stride = 0, format = 0;
};

int ReadResults(sd_bus_message* reply, Image* image) {
  if (sd_bus_message_enter_container(reply, 'a', "{sv}") < 0) return -1;
  while (sd_bus_message_enter_container(reply, 'e', "sv") > 0) {
    const char* key = nullptr;
    sd_bus_message_read(reply, "s", &key);
    uint32_t* field = std::strcmp(key, "width") == 0    ? &image->width
                      : std::strcmp(key, "height") == 0 ? &image->height
                      : std::strcmp(key, "stride") == 0 ? &image->stride
                      : std::strcmp(key, "format") == 0 ? &image->format
                                                        : nullptr;
    if (field)
      sd_bus_message_read(reply, "v", "u", field);
    else
      sd_bus_message_skip(reply, "v");
    sd_bus_message_exit_container(reply);
  }
  return sd_bus_message_exit_container(reply);
}

int Shot(const char* file) {
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0) return Fail("no session bus");
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return Fail("no pipe");
  sd_bus_message* call = nullptr;
  sd_bus_message_new_method_call(bus, &call, "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2",
                                 "CaptureWorkspace");
  sd_bus_message_append(call, "a{sv}", 1, "native-resolution", "b", 1);
  sd_bus_message_append(call, "h", pipe_fds[1]);
  sd_bus_message* reply = nullptr;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  if (sd_bus_call(bus, call, 10 * 1000 * 1000, &error, &reply) < 0)
    return Fail(std::string("CaptureWorkspace: ") + (error.message ? error.message : "failed"));
  close(pipe_fds[1]);
  Image image;
  if (ReadResults(reply, &image) < 0 || image.width == 0 || image.stride < image.width * 4)
    return Fail("CaptureWorkspace answered no image");
  // QImage's 32-bit formats (RGB32, ARGB32, ARGB32_Premultiplied): 0xAARRGGBB words.
  if (image.format < 4 || image.format > 6) return Fail("an image format not read here: " + std::to_string(image.format));
  std::vector<uint8_t> raw(static_cast<size_t>(image.stride) * image.height);
  size_t got = 0;
  while (got < raw.size()) {
    const ssize_t n = read(pipe_fds[0], raw.data() + got, raw.size() - got);
    if (n <= 0) return Fail("the image ended early");
    got += static_cast<size_t>(n);
  }
  FILE* out = std::fopen(file, "wb");
  if (!out) return Fail(std::string("cannot write ") + file);
  std::fprintf(out, "P6\n%u %u\n255\n", image.width, image.height);
  for (uint32_t y = 0; y < image.height; ++y)
    for (uint32_t x = 0; x < image.width; ++x) {
      uint32_t pixel;
      std::memcpy(&pixel, raw.data() + static_cast<size_t>(y) * image.stride + x * 4, 4);
      const uint8_t rgb[3] = {static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                              static_cast<uint8_t>(pixel)};
      std::fwrite(rgb, 1, 3, out);
    }
  std::fclose(out);
  sd_bus_message_unref(reply);
  sd_bus_message_unref(call);
  sd_bus_unref(bus);
  return 0;
}

// -- input -------------------------------------------------------------------

org_kde_kwin_fake_input* g_fake = nullptr;
kde_output_management_v2* g_management = nullptr;
std::vector<kde_output_device_v2*> g_devices;

// What an output device tells is not needed here, but each event needs a handler.
const kde_output_device_v2_listener kDeviceListener = {
    [](void*, kde_output_device_v2*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*,
       int32_t) {},
    [](void*, kde_output_device_v2*, kde_output_device_mode_v2*) {},
    [](void*, kde_output_device_v2*, kde_output_device_mode_v2*) {},
    [](void*, kde_output_device_v2*) {},
    [](void*, kde_output_device_v2*, wl_fixed_t) {},
    [](void*, kde_output_device_v2*, const char*) {},
    [](void*, kde_output_device_v2*, int32_t) {},
    [](void*, kde_output_device_v2*, const char*) {},
    [](void*, kde_output_device_v2*, const char*) {},
    [](void*, kde_output_device_v2*, const char*) {},
    [](void*, kde_output_device_v2*, uint32_t) {},
    [](void*, kde_output_device_v2*, uint32_t) {},
    [](void*, kde_output_device_v2*, uint32_t) {},
    [](void*, kde_output_device_v2*, uint32_t) {},
    [](void*, kde_output_device_v2*, const char*) {},
};

void Global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  const std::string_view what(interface);
  if (what == org_kde_kwin_fake_input_interface.name && version >= 4) {
    g_fake = static_cast<org_kde_kwin_fake_input*>(wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
  } else if (what == kde_output_management_v2_interface.name) {
    g_management = static_cast<kde_output_management_v2*>(
        wl_registry_bind(registry, name, &kde_output_management_v2_interface, 1));
  } else if (what == kde_output_device_v2_interface.name && version >= 2) {
    auto* device = static_cast<kde_output_device_v2*>(wl_registry_bind(registry, name, &kde_output_device_v2_interface, 2));
    kde_output_device_v2_add_listener(device, &kDeviceListener, nullptr);
    g_devices.push_back(device);
  }
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistry = {Global, GlobalRemove};

// Enables or disables the output; waits until KWin applied it.
int SetOutput(wl_display* display, size_t index, bool on) {
  if (!g_management) return Fail("the compositor offers no kde_output_management_v2");
  if (index >= g_devices.size()) return Fail("no output " + std::to_string(index));
  kde_output_configuration_v2* config = kde_output_management_v2_create_configuration(g_management);
  int result = 0;  // 1 applied, -1 failed
  const kde_output_configuration_v2_listener listener = {
      [](void* data, kde_output_configuration_v2*) { *static_cast<int*>(data) = 1; },
      [](void* data, kde_output_configuration_v2*) { *static_cast<int*>(data) = -1; }};
  kde_output_configuration_v2_add_listener(config, &listener, &result);
  kde_output_configuration_v2_enable(config, g_devices[index], on ? 1 : 0);
  kde_output_configuration_v2_apply(config);
  while (result == 0)
    if (wl_display_dispatch(display) < 0) return Fail("the compositor went away");
  if (result < 0) return Fail("KWin did not apply the output's change");
  kde_output_configuration_v2_destroy(config);
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return 0;
}

int Input(int argc, char** argv) {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return Fail("no Wayland display");
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistry, nullptr);
  wl_display_roundtrip(display);
  wl_display_roundtrip(display);
  if (std::string_view(argv[1]) == "output" && argc == 4)
    return SetOutput(display, static_cast<size_t>(std::atoi(argv[2])), std::string_view(argv[3]) == "on");
  if (!g_fake) return Fail("the compositor offers no org_kde_kwin_fake_input 4");
  org_kde_kwin_fake_input_authenticate(g_fake, "tavrel tests", "input for the tests");
  const std::string_view what = argv[1];
  if (what == "key" && argc == 3) {
    const uint32_t code = static_cast<uint32_t>(std::atoi(argv[2]));
    org_kde_kwin_fake_input_keyboard_key(g_fake, code, 1);
    org_kde_kwin_fake_input_keyboard_key(g_fake, code, 0);
  } else if (what == "move" && argc == 4) {
    org_kde_kwin_fake_input_pointer_motion(g_fake, wl_fixed_from_int(std::atoi(argv[2])),
                                           wl_fixed_from_int(std::atoi(argv[3])));
  } else if (what == "click" && argc == 3) {
    const int n = std::atoi(argv[2]);
    const uint32_t button = n == 3 ? BTN_RIGHT : n == 2 ? BTN_MIDDLE : BTN_LEFT;
    org_kde_kwin_fake_input_button(g_fake, button, 1);
    org_kde_kwin_fake_input_button(g_fake, button, 0);
  } else {
    return Fail("usage: tavrel-kwin-tool shot FILE | key CODE | move DX DY | click N | output N on|off");
  }
  if (wl_display_roundtrip(display) < 0) return Fail("the compositor went away");
  wl_display_disconnect(display);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "shot") return Shot(argv[2]);
  if (argc >= 3) return Input(argc, argv);
  return Fail("usage: tavrel-kwin-tool shot FILE | key CODE | move DX DY | click N | output N on|off");
}
