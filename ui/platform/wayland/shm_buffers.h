// What a Wayland surface shows, in wl_shm memory: the frame the widget layer
// writes (our own pixels, never shown as they are) and the buffers handed to
// the compositor, each over one memfd of its own.
//
// A buffer the compositor holds (attached, not yet released) is never written:
// a present takes a released one, brings it up to date from the frame (the
// rectangles it missed while others were shown, and this present's), damages
// only this present's rectangles and commits it. While the compositor holds
// every buffer, one more is made, up to kMaxBuffers; past that the present
// waits for a release and goes out with it.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ui/platform/geometry.h"
#include "ui/platform/platform.h"

struct wl_shm;
struct wl_surface;
struct wl_buffer;

namespace ui {

class ShmBuffers {
 public:
  explicit ShmBuffers(wl_shm* shm);
  ~ShmBuffers();
  ShmBuffers(const ShmBuffers&) = delete;
  ShmBuffers& operator=(const ShmBuffers&) = delete;

  // The frame at this size, (re)made on a change: its contents are then
  // undefined, and every buffer is behind in all of it.
  Surface Frame(int width, int height);
  // Shows these rectangles of the frame on `surface` (attach, damage, commit),
  // or keeps them for the next release when every buffer is held.
  void Present(wl_surface* surface, std::span<const Rect> rects);
  // Whether a present waits for a release.
  bool Waiting() const { return !waiting_.empty(); }
  size_t BufferCount() const { return buffers_.size(); }

  static constexpr size_t kMaxBuffers = 3;

 private:
  struct Buffer;
  static void OnRelease(void* data, wl_buffer* buffer);
  Buffer* Released();
  void Commit(Buffer& b, std::span<const Rect> damage);
  void FreeAll();

  wl_shm* shm_;
  Surface frame_;
  std::vector<uint32_t> frame_pixels_;
  std::vector<std::unique_ptr<Buffer>> buffers_;
  wl_surface* surface_ = nullptr;  // where the last present went
  std::vector<Rect> waiting_;      // presented while every buffer was held
};

}  // namespace ui
