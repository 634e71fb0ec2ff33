// The native window of a form on X11: an X window of our own, or a host's
// window drawn into; its framebuffer XImage (shared memory or plain) and the
// events the platform's loop hands it.
#pragma once
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ui/platform/x11/x11_internal.h"
#include "ui/platform/x11/x11_pixel_format.h"

namespace ui {

class X11Window : public TimerWindow {
 public:
  // Raises ui::Error when the window's visual is not TrueColor, or the
  // window cannot be made.
  X11Window(X11Platform::Impl& x, X11Presentation presentation, const CreateParams& params, WindowEvents& events);
  ~X11Window() override;

  NativeHandle Handle() const override { return destroyed_ ? 0 : window_; }
  void Show(bool maximized) override;
  void Hide() override;
  void SetBounds(const Rect& outer) override { SetDeviceBounds(x_.scale.Map(outer)); }
  // Logical, as the form keeps them; the window itself is in device pixels.
  Rect WindowRect() const override { return x_.scale.UnmapCover(rect_); }
  Size ClientSize() const override {
    return {x_.scale.UnmapCover(rect_.Width()), x_.scale.UnmapCover(rect_.Height())};
  }
  PixelScale Scale() const override { return x_.scale; }
  void SetCaption(const std::string& caption) override;
  Surface Framebuffer(int width, int height) override;
  void Present(std::span<const Rect> rects) override;
  Surface Overlay(int width, int height) override;
  void ShowOverlay(const Rect& place, bool repainted) override;

  void HandleEvent(XEvent& event);
  bool Owned() const { return owned_; }
  bool TopLevel() const { return top_level_ && !destroyed_; }
  // Whether the framebuffer goes through shared memory (known after Framebuffer).
  bool SharedMemory() const { return frame_.image != nullptr; }

 private:
  struct SharedImage {
    XImage* image = nullptr;  // none: not made, or the server cannot share our memory
    XShmSegmentInfo shm{};
  };

  // The framebuffer's image, shared or plain; none before the first frame.
  XImage* Image() const { return frame_.image ? frame_.image : plain_image_; }
  // What the compositor writes: the image itself where the visual keeps
  // 0x00RRGGBB words, else our words, converted into the image when put.
  Surface FrameSurface();
  Surface OverlaySurface();
  void UseVisual(Visual* visual, int depth);
  // The monitor's rectangle in the coordinates of SetDeviceBounds.
  Rect OnMonitor() const;
  void MakeFrameImage(int width, int height);
  bool MakeSharedImage(SharedImage& out, int width, int height);
  void FreeSharedImage(SharedImage& picture);
  void FreeImage();
  void PutRect(const Rect& r);
  void SetDeviceBounds(const Rect& outer);
  void PutOverlay(const Rect& part);

  X11Platform::Impl& x_;
  X11Presentation presentation_;
  WindowEvents& events_;
  Window window_ = 0;
  bool owned_ = true;  // false: a host's window, drawn into, never destroyed
  bool top_level_ = false;  // ours, a child of the root: the desktop's to manage
  Visual* visual_ = nullptr;
  int depth_ = 24;
  std::optional<X11PixelFormat> format_;
  GC gc_ = nullptr;
  // Outer edges as SetBounds takes them, in device pixels; a host's window:
  // 0, 0 and its size.
  Rect rect_;
  // A top-level window covers this monitor when maximized, and always as a
  // saver (WindowLayer::kSaver): over everything, taking all input.
  int monitor_ = -1;
  bool saver_ = false;
  // A top-level window's (0, 0) in root coordinates: the platform's origin.
  int origin_x_ = 0, origin_y_ = 0;
  bool destroyed_ = false;  // by its parent's or its host's end

  SharedImage frame_;               // the framebuffer, through shared memory
  XImage* plain_image_ = nullptr;   // or in our memory, put over the wire
  std::vector<uint32_t> frame_words_;  // empty: the image is the framebuffer
  SharedImage overlay_;
  std::vector<uint32_t> overlay_words_;  // empty: the image is the overlay
  Rect overlay_place_;              // where the overlay is on the screen; empty: nowhere
};

}  // namespace ui
