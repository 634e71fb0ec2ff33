// What a Wayland surface shows, in wl_shm memory: two buffers of the
// surface's size, each over a memfd of its own, taking turns.
//
// The widget layer writes a frame straight into a buffer the compositor has
// released; before it is handed out, that buffer is brought up to date from
// the one shown last (the rectangles it missed while the other was shown), so
// it holds the whole last frame and only what changes is composed. A present
// damages only its rectangles (wl_surface.damage_buffer) and commits, unless
// they hold what the surface shows already: then the buffer stays in hand. A
// buffer the compositor holds is never written: when both are held, the
// buffers wait for a release on a queue of their own, so that no input or
// timer runs in the middle of a frame. The second buffer is made right after
// the first frame went out, not in the middle of a later one.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ui/platform/geometry.h"
#include "ui/platform/platform.h"

struct wl_buffer;
struct wl_display;
struct wl_event_queue;
struct wl_shm;
struct wl_surface;

namespace ui {

class ShmBuffers {
 public:
  // `memory_name`: what the memfds are called ("tavrel-frame"), for a
  // person reading a process's maps.
  ShmBuffers(wl_display* display, wl_shm* shm, std::string memory_name);
  ~ShmBuffers();
  ShmBuffers(const ShmBuffers&) = delete;
  ShmBuffers& operator=(const ShmBuffers&) = delete;

  // The buffer the next frame goes into, at this size. A new size makes new
  // buffers, whose contents are undefined; at the same size it holds the
  // last frame. Raises ui::Error when the compositor goes away meanwhile.
  Surface Frame(int width, int height);
  // Shows these rectangles of the frame on `surface` (attach, damage,
  // commit); null: not yet (a surface not configured), kept for the next.
  // True when it committed.
  bool Present(wl_surface* surface, std::span<const Rect> rects);
  // The surface was given no buffer, and shows none of these: the next
  // present attaches its buffer even where its pixels are the last ones.
  void Unmapped() { on_surface_ = false; }

  static constexpr size_t kBuffers = 2;

 private:
  struct Buffer;
  static void OnRelease(void* data, wl_buffer* buffer);
  Buffer& Make();
  Buffer* Released();
  void BringUpToDate(Buffer& b);
  bool Unchanged(const Buffer& b) const;  // in every unsent rectangle, against the one on the surface
  void FreeAll();

  wl_display* display_;
  wl_shm* shm_;
  std::string memory_name_;
  wl_event_queue* queue_;  // the buffers' releases, and nothing else
  int width_ = 0, height_ = 0;
  std::vector<std::unique_ptr<Buffer>> buffers_;
  Buffer* target_ = nullptr;  // handed out by Frame, not yet committed
  Buffer* shown_ = nullptr;   // committed last
  bool on_surface_ = false;   // shown_ is what the surface shows (not unmapped since)
  std::vector<Rect> unsent_;  // presented before the surface could show them
};

}  // namespace ui
