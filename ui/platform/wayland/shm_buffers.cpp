#include "ui/platform/wayland/shm_buffers.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "ui/error.h"

namespace ui {

namespace {

// Past this many rectangles a buffer's backlog is kept as their union: one
// larger copy costs less than many small ones.
constexpr size_t kMaxBacklog = 16;

// How many round trips a frame waits for a buffer to be released before it
// takes one more buffer after all.
constexpr int kReleaseRoundTrips = 4;

void AddRect(std::vector<Rect>& rects, const Rect& r) {
  if (r.Empty()) return;
  rects.push_back(r);
  if (rects.size() > kMaxBacklog) {
    Rect all;
    for (const Rect& x : rects) all = all.Union(x);
    rects.assign(1, all);
  }
}

}  // namespace

struct ShmBuffers::Buffer {
  wl_buffer* buffer = nullptr;
  uint32_t* pixels = nullptr;
  size_t bytes = 0;
  bool held = false;          // attached and not yet released
  std::vector<Rect> backlog;  // where the frame changed since this buffer last held it

  ~Buffer() {
    if (buffer) wl_buffer_destroy(buffer);
    if (pixels) munmap(pixels, bytes);
  }
};

ShmBuffers::ShmBuffers(wl_display* display, wl_shm* shm, std::string memory_name)
    : display_(display), shm_(shm), memory_name_(std::move(memory_name)), queue_(wl_display_create_queue(display)) {}

ShmBuffers::~ShmBuffers() {
  FreeAll();
  wl_event_queue_destroy(queue_);
}

void ShmBuffers::FreeAll() {
  // A buffer the compositor still holds may be destroyed: it keeps what it
  // copied or mapped, and our memory goes with our mapping.
  buffers_.clear();
  target_ = shown_ = nullptr;
  on_surface_ = false;
  unsent_.clear();
}

void ShmBuffers::OnRelease(void* data, wl_buffer*) { static_cast<Buffer*>(data)->held = false; }

ShmBuffers::Buffer& ShmBuffers::Make() {
  static const wl_buffer_listener listener = {OnRelease};
  auto b = std::make_unique<Buffer>();
  const int stride = width_ * 4;
  b->bytes = static_cast<size_t>(stride) * static_cast<size_t>(height_);
  const int fd = memfd_create(memory_name_.c_str(), MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) throw Error("EOSError", std::string("no shared memory for a frame: ") + std::strerror(errno));
  if (ftruncate(fd, static_cast<off_t>(b->bytes)) != 0) {
    close(fd);
    throw Error("EOSError", "no shared memory for a frame of " + std::to_string(b->bytes) + " bytes");
  }
  // The compositor may rely on the size staying put.
  fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_SEAL);
  // Its pages taken at once, in one go: touched one at a time by the ticks
  // that first draw into them, each would cost a fault of its own.
  void* memory = mmap(nullptr, b->bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0);
  if (memory == MAP_FAILED) {
    close(fd);
    throw Error("EOSError", "cannot map the memory of a frame");
  }
  b->pixels = static_cast<uint32_t*>(memory);
  wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, static_cast<int32_t>(b->bytes));
  b->buffer = wl_shm_pool_create_buffer(pool, 0, width_, height_, stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);  // the buffer keeps the memory
  close(fd);
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(b->buffer), queue_);
  wl_buffer_add_listener(b->buffer, &listener, b.get());
  b->backlog.assign(1, Rect{0, 0, width_, height_});  // holds nothing yet
  buffers_.push_back(std::move(b));
  return *buffers_.back();
}

ShmBuffers::Buffer* ShmBuffers::Released() {
  if (wl_display_dispatch_queue_pending(display_, queue_) < 0) return nullptr;
  // The one shown last, where the compositor let it go, holds the last frame
  // already; another is brought up to date first.
  if (shown_ && !shown_->held) return shown_;
  for (auto& b : buffers_)
    if (!b->held) return b.get();
  return nullptr;
}

void ShmBuffers::BringUpToDate(Buffer& b) {
  // From the buffer shown last, which the compositor may hold: it only reads
  // it, and so does this.
  if (shown_ && shown_ != &b) {
    for (const Rect& r : b.backlog) {
      const Rect c = r.Intersect({0, 0, width_, height_});
      if (c.Empty()) continue;
      const size_t row_bytes = static_cast<size_t>(c.Width()) * 4;
      for (int y = c.top; y < c.bottom; ++y) {
        const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(c.left);
        std::memcpy(b.pixels + at, shown_->pixels + at, row_bytes);
      }
    }
  }
  b.backlog.clear();
}

bool ShmBuffers::Unchanged(const Buffer& b) const {
  if (!shown_ || !on_surface_ || shown_ == &b) return false;
  for (const Rect& r : unsent_) {
    const size_t row_bytes = static_cast<size_t>(r.Width()) * 4;
    for (int y = r.top; y < r.bottom; ++y) {
      const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(r.left);
      if (std::memcmp(b.pixels + at, shown_->pixels + at, row_bytes) != 0) return false;
    }
  }
  return true;
}

Surface ShmBuffers::Frame(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (width != width_ || height != height_) {
    FreeAll();
    width_ = width;
    height_ = height;
  }
  if (!target_) {
    Buffer* b = buffers_.empty() ? &Make() : Released();
    for (int round = 0; !b && round < kReleaseRoundTrips; ++round) {
      if (wl_display_roundtrip_queue(display_, queue_) < 0) throw Error("EOSError", "the Wayland compositor went away");
      b = Released();
    }
    // A compositor that holds every buffer a while longer: one more.
    if (!b) b = &Make();
    BringUpToDate(*b);
    target_ = b;
  }
  return Surface{target_->pixels, width_, height_, width_};
}

bool ShmBuffers::Present(wl_surface* surface, std::span<const Rect> rects) {
  for (const Rect& r : rects) AddRect(unsent_, r.Intersect({0, 0, width_, height_}));
  if (!surface || !target_ || unsent_.empty()) return false;
  Buffer& b = *target_;
  // A frame whose pixels are those the surface shows already (the strips a
  // moving overlay left, where the frame held what lies under it, or the same
  // picture again) goes out as no buffer at all: the buffer stays in hand,
  // and no release wakes the loop.
  if (Unchanged(b)) {
    unsent_.clear();
    return false;
  }
  for (auto& other : buffers_)
    if (other.get() != &b)
      for (const Rect& r : unsent_) AddRect(other->backlog, r);
  wl_surface_attach(surface, b.buffer, 0, 0);
  for (const Rect& r : unsent_) wl_surface_damage_buffer(surface, r.left, r.top, r.Width(), r.Height());
  wl_surface_commit(surface);
  b.held = true;
  shown_ = &b;
  on_surface_ = true;
  target_ = nullptr;
  unsent_.clear();
  // The second buffer now, right after the first frame went out, so that no
  // later frame pays for making it.
  if (buffers_.size() < kBuffers) Make();
  return true;
}

}  // namespace ui
