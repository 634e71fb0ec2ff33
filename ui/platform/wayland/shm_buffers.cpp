#include "ui/platform/wayland/shm_buffers.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "ui/error.h"

namespace ui {

namespace {

// Past this many rectangles a buffer's backlog is kept as their union: one
// larger copy costs less than many small ones.
constexpr size_t kMaxBacklog = 16;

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
  ShmBuffers* owner = nullptr;
  wl_buffer* buffer = nullptr;
  uint32_t* pixels = nullptr;
  size_t bytes = 0;
  bool held = false;          // attached and not yet released
  std::vector<Rect> backlog;  // where the frame changed since this buffer was last brought up to date

  ~Buffer() {
    if (buffer) wl_buffer_destroy(buffer);
    if (pixels) munmap(pixels, bytes);
  }
};

ShmBuffers::ShmBuffers(wl_shm* shm) : shm_(shm) {}

ShmBuffers::~ShmBuffers() { FreeAll(); }

void ShmBuffers::FreeAll() {
  // A buffer the compositor still holds may be destroyed: it keeps what it
  // copied or mapped, and our memory goes with our mapping.
  buffers_.clear();
  waiting_.clear();
}

Surface ShmBuffers::Frame(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (frame_.width != width || frame_.height != height) {
    FreeAll();
    frame_pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    frame_ = Surface{frame_pixels_.data(), width, height, width};
  }
  return frame_;
}

void ShmBuffers::OnRelease(void* data, wl_buffer*) {
  Buffer* b = static_cast<Buffer*>(data);
  b->held = false;
  // A present that found every buffer held goes out now.
  ShmBuffers& owner = *b->owner;
  if (!owner.waiting_.empty() && owner.surface_) owner.Present(owner.surface_, {});
}

ShmBuffers::Buffer* ShmBuffers::Released() {
  for (auto& b : buffers_)
    if (!b->held) return b.get();
  if (buffers_.size() >= kMaxBuffers) return nullptr;
  static const wl_buffer_listener listener = {OnRelease};
  auto b = std::make_unique<Buffer>();
  b->owner = this;
  const int stride = frame_.width * 4;
  b->bytes = static_cast<size_t>(stride) * static_cast<size_t>(frame_.height);
  const int fd = memfd_create("tavrel-frame", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) throw Error("EOSError", std::string("no shared memory for a frame: ") + std::strerror(errno));
  if (ftruncate(fd, static_cast<off_t>(b->bytes)) != 0) {
    close(fd);
    throw Error("EOSError", "no shared memory for a frame of " + std::to_string(b->bytes) + " bytes");
  }
  // The compositor may rely on the size staying put.
  fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_SEAL);
  void* memory = mmap(nullptr, b->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (memory == MAP_FAILED) {
    close(fd);
    throw Error("EOSError", "cannot map the memory of a frame");
  }
  b->pixels = static_cast<uint32_t*>(memory);
  wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, static_cast<int32_t>(b->bytes));
  b->buffer = wl_shm_pool_create_buffer(pool, 0, frame_.width, frame_.height, stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);  // the buffer keeps the memory
  close(fd);
  wl_buffer_add_listener(b->buffer, &listener, b.get());
  b->backlog.assign(1, frame_.Bounds());  // holds nothing yet
  buffers_.push_back(std::move(b));
  return buffers_.back().get();
}

void ShmBuffers::Commit(Buffer& b, std::span<const Rect> damage) {
  // Brings the buffer up to date: its backlog and this present's rectangles.
  for (const Rect& r : damage) AddRect(b.backlog, r);
  for (const Rect& r : b.backlog) {
    const Rect c = r.Intersect(frame_.Bounds());
    if (c.Empty()) continue;
    const size_t row_bytes = static_cast<size_t>(c.Width()) * 4;
    for (int y = c.top; y < c.bottom; ++y)
      std::memcpy(b.pixels + static_cast<size_t>(y) * static_cast<size_t>(frame_.width) + static_cast<size_t>(c.left),
                  frame_.Row(y) + c.left, row_bytes);
  }
  b.backlog.clear();
  for (auto& other : buffers_)
    if (other.get() != &b)
      for (const Rect& r : damage) AddRect(other->backlog, r);
  wl_surface_attach(surface_, b.buffer, 0, 0);
  for (const Rect& r : damage) {
    const Rect c = r.Intersect(frame_.Bounds());
    if (!c.Empty()) wl_surface_damage_buffer(surface_, c.left, c.top, c.Width(), c.Height());
  }
  wl_surface_commit(surface_);
  b.held = true;
}

void ShmBuffers::Present(wl_surface* surface, std::span<const Rect> rects) {
  if (!frame_.pixels) return;
  for (const Rect& r : rects) AddRect(waiting_, r);
  if (!surface) return;  // not to be shown yet: kept for the first present
  surface_ = surface;
  if (waiting_.empty()) return;
  Buffer* b = Released();
  if (!b) return;  // sent on the next release
  std::vector<Rect> damage;
  damage.swap(waiting_);
  Commit(*b, damage);
}

}  // namespace ui
