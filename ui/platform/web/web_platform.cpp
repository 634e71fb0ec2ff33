#include "ui/platform/web/web_platform.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/error.h"
#include "ui/pixel_index.h"

namespace ui {

namespace {

constexpr const char kCanvas[] = "#scene";

// The page's size in device pixels (CSS pixels times devicePixelRatio): the
// screen the scene is laid out for, at 96 DPI times the ratio, so that every
// length and glyph is the ratio times as large and drawn sharp.
EM_JS(double, PixelRatio, (), { return window.devicePixelRatio || 1; });
EM_JS(int, PageWidth, (), { return Math.max(1, Math.round(window.innerWidth * (window.devicePixelRatio || 1))); });
EM_JS(int, PageHeight, (), { return Math.max(1, Math.round(window.innerHeight * (window.devicePixelRatio || 1))); });

EM_JS(double, LocalTimeOfDayMs, (), {
  const d = new Date();
  return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 1000 + d.getMilliseconds();
});

EM_JS(void, SizeCanvas, (int width, int height), {
  const canvas = document.getElementById('scene');
  if (canvas.width !== width) canvas.width = width;
  if (canvas.height !== height) canvas.height = height;
});

// Puts rectangles (x, y, w, h quadruples) of the RGBA picture at `pixels`
// on the canvas. The ImageData views wasm memory; it is made again when
// the picture moved or memory grew (a grown memory is a new buffer).
EM_JS(void, PutRects, (const void* pixels, int width, int height, const int* rects, int count), {
  const canvas = document.getElementById('scene');
  const view = Module.tavrelView;
  if (!view || view.buffer !== HEAPU8.buffer || view.pixels !== pixels || view.image.width !== width ||
      view.image.height !== height) {
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    Module.tavrelView = {buffer : HEAPU8.buffer, pixels : pixels, image : new ImageData(bytes, width, height),
                         context : canvas.getContext('2d')};
  }
  const v = Module.tavrelView;
  for (let i = 0; i < count; ++i) {
    const r = (rects >> 2) + i * 4;
    v.context.putImageData(v.image, 0, 0, HEAP32[r], HEAP32[r + 1], HEAP32[r + 2], HEAP32[r + 3]);
  }
});

EM_JS(void, SetCanvasCursor, (int hidden), {
  document.getElementById('scene').style.cursor = hidden ? "none" : "";
});

EM_JS(void, SetTitle, (const char* title), { document.title = UTF8ToString(title); });

EM_JS(void, ConsoleError, (const char* text), { console.error(UTF8ToString(text)); });

ShiftState ShiftOf(bool shift, bool ctrl, bool alt) {
  return (shift ? shift::kShift : 0) | (ctrl ? shift::kCtrl : 0) | (alt ? shift::kAlt : 0);
}

MouseButton ButtonOf(unsigned short button) {
  return button == 2 ? MouseButton::kRight : button == 1 ? MouseButton::kMiddle : MouseButton::kLeft;
}

ShiftState HeldButtons(unsigned short buttons) {
  return (buttons & 1 ? shift::kLeft : 0) | (buttons & 2 ? shift::kRight : 0) | (buttons & 4 ? shift::kMiddle : 0);
}

}  // namespace

// ---- the canvas as the one window ----

class WebWindow : public TimerWindow {
 public:
  WebWindow(WebPlatform& platform, WindowEvents& events)
      : TimerWindow(platform.timers_, events), p_(platform), events_(events) {}
  ~WebWindow() override { p_.window_ = nullptr; }
  NativeHandle Handle() const override { return reinterpret_cast<NativeHandle>(this); }
  void Show(bool) override {
    const Size page{PageWidth(), PageHeight()};
    if (!(page == size_)) {
      size_ = page;
      events_.NativeResized(page.width, page.height);
    }
  }
  void Hide() override {}
  void SetBounds(const Rect& outer) override {
    const Size size{outer.Width(), outer.Height()};
    if (size == size_) return;
    size_ = size;
    events_.NativeResized(size.width, size.height);
  }
  Rect WindowRect() const override { return {0, 0, size_.width, size_.height}; }
  Size ClientSize() const override { return size_; }
  void SetCaption(const std::string& caption) override {
    SetTitle(caption.c_str());
  }
  Surface Framebuffer(int width, int height) override {
    if (width != fb_width_ || height != fb_height_) {
      pixels_.assign(PixelCount(width, height), 0);
      rgba_.assign(PixelCount(width, height), 0xFF000000u);
      fb_width_ = width;
      fb_height_ = height;
      SizeCanvas(width, height);
    }
    return {pixels_.data(), width, height, width};
  }
  void Present(std::span<const Rect> rects) override {
    std::vector<int> quads;
    quads.reserve(rects.size() * 4);
    for (const Rect& rect : rects) {
      const Rect c = rect.Intersect({0, 0, fb_width_, fb_height_});
      if (c.Width() <= 0 || c.Height() <= 0) continue;
      // 0x00RRGGBB words to the canvas's R, G, B, A bytes.
      for (int y = c.top; y < c.bottom; ++y) {
        const uint32_t* from = pixels_.data() + PixelIndex(c.left, y, fb_width_);
        uint32_t* to = rgba_.data() + PixelIndex(c.left, y, fb_width_);
        for (int x = 0; x < c.Width(); ++x) {
          const uint32_t p = from[x];
          to[x] = 0xFF000000u | (p & 0xFFu) << 16 | (p & 0xFF00u) | (p >> 16 & 0xFFu);
        }
      }
      quads.insert(quads.end(), {c.left, c.top, c.Width(), c.Height()});
    }
    if (quads.empty()) return;
    PutRects(rgba_.data(), fb_width_, fb_height_, quads.data(), static_cast<int>(quads.size() / 4));
    if (++p_.presents_ == 1 && p_.first_present_) p_.first_present_();
  }
  WindowEvents& Events() { return events_; }

 private:
  WebPlatform& p_;
  WindowEvents& events_;
  Size size_;
  std::vector<uint32_t> pixels_;
  std::vector<uint32_t> rgba_;
  int fb_width_ = 0;
  int fb_height_ = 0;
};

// ---- the page's events ----

namespace {

WebPlatform* PlatformOf(void* user) { return static_cast<WebPlatform*>(user); }

}  // namespace

WebPlatform::WebPlatform(Options options) : options_(options), start_ms_(emscripten_get_now()) {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true,
                                  [](int, const EmscriptenKeyboardEvent* e, void* user) -> EM_BOOL {
                                    WebPlatform* p = PlatformOf(user);
                                    if (p->window_) {
                                      // The browser's key numbers are the Windows ones.
                                      const uint16_t key = static_cast<uint16_t>(e->keyCode ? e->keyCode : 0xFF);
                                      p->window_->Events().NativeKeyDown(key, ShiftOf(e->shiftKey, e->ctrlKey, e->altKey));
                                    }
                                    p->Rearm();
                                    return false;
                                  });
  const auto mouse = [](int type, const EmscriptenMouseEvent* e, void* user) -> EM_BOOL {
    WebPlatform* p = PlatformOf(user);
    if (p->window_) {
      WindowEvents& events = p->window_->Events();
      const double ratio = PixelRatio();  // events come in CSS pixels
      const int x = static_cast<int>(e->targetX * ratio), y = static_cast<int>(e->targetY * ratio);
      const ShiftState shift = ShiftOf(e->shiftKey, e->ctrlKey, e->altKey);
      if (type == EMSCRIPTEN_EVENT_MOUSEDOWN)
        events.NativeMouseDown(ButtonOf(e->button), shift, x, y);
      else if (type == EMSCRIPTEN_EVENT_MOUSEUP)
        events.NativeMouseUp(ButtonOf(e->button), shift, x, y);
      else
        events.NativeMouseMove(shift | HeldButtons(e->buttons), x, y);
    }
    p->Rearm();
    return false;
  };
  emscripten_set_mousedown_callback(kCanvas, this, true, mouse);
  emscripten_set_mouseup_callback(kCanvas, this, true, mouse);
  emscripten_set_mousemove_callback(kCanvas, this, true, mouse);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true,
                                 [](int, const EmscriptenUiEvent*, void* user) -> EM_BOOL {
                                   WebPlatform* p = PlatformOf(user);
                                   if (p->resized_) p->resized_();
                                   p->Rearm();
                                   return false;
                                 });
  emscripten_set_visibilitychange_callback(this, true,
                                           [](int, const EmscriptenVisibilityChangeEvent* e, void* user) -> EM_BOOL {
                                             WebPlatform* p = PlatformOf(user);
                                             p->hidden_ = e->hidden;
                                             p->Rearm();
                                             return false;
                                           });
  EmscriptenVisibilityChangeEvent visibility;
  if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) hidden_ = visibility.hidden;
}

WebPlatform::~WebPlatform() {
  if (armed_) emscripten_clear_timeout(timeout_id_);
  emscripten_html5_remove_all_event_listeners();
}

// ---- time and the loop turned inside out ----

int64_t WebPlatform::Now() const {
  return options_.virtual_time ? virtual_now_ : static_cast<int64_t>(emscripten_get_now() - start_ms_);
}

int64_t WebPlatform::TimeOfDayMs() {
  const int64_t day = 24LL * 3600 * 1000;
  if (!options_.clock_ms) return static_cast<int64_t>(LocalTimeOfDayMs()) % day;
  return ((*options_.clock_ms + Now()) % day + day) % day;
}

void WebPlatform::RunDue() {
  // As the poll loop: one timer at a time, the clock read again after each.
  while (timers_.set.TickDue(Now())) {
  }
}

void WebPlatform::Rearm() {
  const auto wake = options_.virtual_time || hidden_ || paused_ ? std::nullopt : timers_.set.NextWake();
  if (armed_ && wake && *wake == armed_for_) return;
  if (armed_) emscripten_clear_timeout(timeout_id_);
  armed_ = false;
  if (!wake) return;
  armed_for_ = *wake;
  timeout_id_ = emscripten_set_timeout(&WebPlatform::OnTimeout, static_cast<double>(std::max<int64_t>(0, *wake - Now())),
                                       this);
  armed_ = true;
}

void WebPlatform::OnTimeout(void* user) {
  WebPlatform* p = PlatformOf(user);
  p->armed_ = false;
  ++p->wakes_;
  p->RunDue();
  p->Rearm();
}

void WebPlatform::SetPaused(bool paused) {
  paused_ = paused;
  Rearm();
}

void WebPlatform::AdvanceBy(int64_t ms) {
  if (!options_.virtual_time) return;
  const int64_t limit = virtual_now_ + ms;
  for (;;) {
    if (timers_.set.TickDue(virtual_now_)) continue;
    const auto wake = timers_.set.NextWake();
    if (!wake || *wake > limit) break;
    virtual_now_ = std::max(virtual_now_, *wake);
    ++wakes_;
  }
  virtual_now_ = limit;
}

void WebPlatform::RunMessageLoop() {
  // The browser runs the loop: this only arms the first timeout.
  Rearm();
}

// ---- the rest of the boundary ----

ScreenInfo WebPlatform::Screen() {
  return {PageWidth(), PageHeight(), static_cast<int>(std::lround(96 * PixelRatio()))};
}

std::unique_ptr<NativeWindow> WebPlatform::CreateNativeWindow(const CreateParams&, WindowEvents& events) {
  if (window_) throw Error("EOSError", "a page has one window");
  auto window = std::make_unique<WebWindow>(*this, events);
  window_ = window.get();
  return window;
}

void WebPlatform::ShowMessageBox(NativeHandle, const std::string& text, const std::string&, MessageBoxIcon) {
  // Nothing modal in a page: the text goes to the console.
  ConsoleError(text.c_str());
}

int WebPlatform::ShowCursor(bool show) {
  cursor_count_ += show ? 1 : -1;
  SetCanvasCursor(cursor_count_ < 0);
  return cursor_count_;
}

TextRasterizer& WebPlatform::Text() {
  if (!text_) text_ = CreateFreeTypeRasterizer();
  return *text_;
}

}  // namespace ui
