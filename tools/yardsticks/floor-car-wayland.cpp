// tavrel-floor-car-wayland: the least a moving car can cost on Wayland. An
// overlay layer surface over the first output, shown from wl_shm buffers, a
// buffer written only after the compositor released it; every 100 ms a
// car-sized rectangle (134 x 98, the car at 1920 x 1080) moves by seven
// pixels: a released buffer gets the car moved from where that buffer last
// had it to where it is now, and only the two strips that changed on the
// screen are damaged. One poll() loop on the display and the 100 ms grid;
// SIGTERM or SIGINT ends it.
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

#define namespace layer_namespace
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#undef namespace

namespace {

constexpr int kCarW = 134, kCarH = 98, kStep = 7, kLeft = 711, kBuffers = 3;
constexpr uint32_t kBackground = 0x202020, kCar = 0xA0FF41;

volatile std::sig_atomic_t g_quit = 0;
int g_pipe[2] = {-1, -1};
void OnSignal(int) {
  g_quit = 1;
  [[maybe_unused]] const ssize_t n = write(g_pipe[1], "q", 1);
}

int64_t NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

wl_compositor* g_compositor = nullptr;
wl_shm* g_shm = nullptr;
zwlr_layer_shell_v1* g_layers = nullptr;
wl_output* g_output = nullptr;

void Global(void*, wl_registry* r, uint32_t name, const char* interface, uint32_t) {
  if (!std::strcmp(interface, wl_compositor_interface.name))
    g_compositor = static_cast<wl_compositor*>(wl_registry_bind(r, name, &wl_compositor_interface, 4));
  else if (!std::strcmp(interface, wl_shm_interface.name))
    g_shm = static_cast<wl_shm*>(wl_registry_bind(r, name, &wl_shm_interface, 1));
  else if (!std::strcmp(interface, zwlr_layer_shell_v1_interface.name))
    g_layers = static_cast<zwlr_layer_shell_v1*>(wl_registry_bind(r, name, &zwlr_layer_shell_v1_interface, 1));
  else if (!std::strcmp(interface, wl_output_interface.name) && !g_output)
    g_output = static_cast<wl_output*>(wl_registry_bind(r, name, &wl_output_interface, 1));
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistry = {Global, GlobalRemove};

struct Buffer {
  wl_buffer* buffer = nullptr;
  uint32_t* pixels = nullptr;
  bool held = false;
  int car_top = -1;  // where this buffer shows the car; -1: nothing drawn yet
};

struct Floor {
  int width = 0, height = 0;
  uint32_t configure_serial = 0;
  bool configured = false;
  Buffer buffers[kBuffers];
  int top = 0, dir = kStep;

  void Fill(Buffer& b, int y0, int y1, uint32_t colour) const {
    y0 = std::max(0, y0), y1 = std::min(height, y1);
    for (int y = y0; y < y1; ++y) std::fill_n(b.pixels + static_cast<size_t>(y) * static_cast<size_t>(width) + kLeft, kCarW, colour);
  }
  // The car moved in this buffer from where it had it to `top`: the rows it
  // left take the background, the rows it entered the car.
  void BringUpToDate(Buffer& b) const {
    if (b.car_top < 0) {
      std::fill_n(b.pixels, static_cast<size_t>(width) * static_cast<size_t>(height), kBackground);
      Fill(b, top, top + kCarH, kCar);
    } else if (b.car_top != top) {
      const int old = b.car_top;
      if (top > old) {
        Fill(b, old, std::min(top, old + kCarH), kBackground);
        Fill(b, std::max(top, old + kCarH), top + kCarH, kCar);
      } else {
        Fill(b, std::max(top + kCarH, old), old + kCarH, kBackground);
        Fill(b, top, std::min(old, top + kCarH), kCar);
      }
    }
    b.car_top = top;
  }
};

void Release(void* data, wl_buffer*) { static_cast<Buffer*>(data)->held = false; }
const wl_buffer_listener kBufferListener = {Release};

void Configure(void* data, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t w, uint32_t h) {
  auto* f = static_cast<Floor*>(data);
  zwlr_layer_surface_v1_ack_configure(layer, serial);
  f->width = static_cast<int>(w);
  f->height = static_cast<int>(h);
  f->configured = true;
}
void Closed(void*, zwlr_layer_surface_v1*) { g_quit = 1; }
const zwlr_layer_surface_v1_listener kLayerListener = {Configure, Closed};

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "tavrel-floor-car-wayland: %s\n", what);
  std::exit(1);
}

}  // namespace

int main() {
  if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) Fail("no pipe");
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGINT, OnSignal);
  wl_display* display = wl_display_connect(nullptr);
  if (!display) Fail("no Wayland display");
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistry, nullptr);
  wl_display_roundtrip(display);
  if (!g_compositor || !g_shm || !g_layers) Fail("the compositor offers no layer shell");
  Floor floor;
  wl_surface* surface = wl_compositor_create_surface(g_compositor);
  zwlr_layer_surface_v1* layer = zwlr_layer_shell_v1_get_layer_surface(
      g_layers, surface, g_output, ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "tavrel-floor");
  zwlr_layer_surface_v1_add_listener(layer, &kLayerListener, &floor);
  zwlr_layer_surface_v1_set_anchor(layer, 15);  // every edge
  zwlr_layer_surface_v1_set_exclusive_zone(layer, -1);
  wl_surface_commit(surface);
  while (!floor.configured && !g_quit)
    if (wl_display_dispatch(display) < 0) Fail("the compositor went away");
  const size_t bytes = static_cast<size_t>(floor.width) * static_cast<size_t>(floor.height) * 4;
  for (Buffer& b : floor.buffers) {
    const int fd = memfd_create("tavrel-floor", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(bytes)) != 0) Fail("no shared memory");
    b.pixels = static_cast<uint32_t*>(mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
    wl_shm_pool* pool = wl_shm_create_pool(g_shm, fd, static_cast<int32_t>(bytes));
    b.buffer = wl_shm_pool_create_buffer(pool, 0, floor.width, floor.height, floor.width * 4, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    wl_buffer_add_listener(b.buffer, &kBufferListener, &b);
  }
  // Shows the car where it is now, damaging `y0..y1` and `y2..y3` (rows).
  auto present = [&](int y0, int y1, int y2, int y3) {
    Buffer* b = nullptr;
    for (Buffer& candidate : floor.buffers)
      if (!candidate.held && !b) b = &candidate;
    if (!b) return;  // every buffer held: this tick is skipped, the next catches up
    floor.BringUpToDate(*b);
    wl_surface_attach(surface, b->buffer, 0, 0);
    wl_surface_damage_buffer(surface, kLeft, y0, kCarW, y1 - y0);
    wl_surface_damage_buffer(surface, kLeft, y2, kCarW, y3 - y2);
    wl_surface_commit(surface);
    b->held = true;
  };
  Buffer& first = floor.buffers[0];
  floor.BringUpToDate(first);
  wl_surface_attach(surface, first.buffer, 0, 0);
  wl_surface_damage_buffer(surface, 0, 0, floor.width, floor.height);
  wl_surface_commit(surface);
  first.held = true;

  int64_t due = NowMs() + 100;
  const int fd = wl_display_get_fd(display);
  while (!g_quit) {
    if (wl_display_dispatch_pending(display) < 0) Fail("the compositor went away");
    const int64_t now = NowMs();
    if (now >= due) {
      due += ((now - due) / 100 + 1) * 100;  // late ticks merge into one
      const int old = floor.top;
      if (floor.top + floor.dir < 0 || floor.top + floor.dir + kCarH > floor.height) floor.dir = -floor.dir;
      floor.top += floor.dir;
      const int left = floor.top > old ? old : floor.top + kCarH;
      const int entered = floor.top > old ? old + kCarH : floor.top;
      present(left, left + kStep, entered, entered + kStep);
      continue;
    }
    if (wl_display_prepare_read(display) != 0) continue;
    wl_display_flush(display);
    pollfd fds[2] = {{fd, POLLIN, 0}, {g_pipe[0], POLLIN, 0}};
    const int n = poll(fds, 2, static_cast<int>(due - now));
    if (n > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      if (wl_display_read_events(display) < 0) Fail("the compositor went away");
    } else {
      wl_display_cancel_read(display);
    }
    if (n < 0 && errno != EINTR) Fail("poll failed");
  }
  wl_display_disconnect(display);
  return 0;
}
