#include "ui/platform/headless/headless_platform.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

#include "ui/error.h"
#include "ui/expect.h"
#include "ui/picture/png_file.h"
#include "ui/platform/posix/system.h"

namespace ui {

class HeadlessWindow;

struct HeadlessPlatform::Record {
  NativeHandle handle = 0;
  NativeHandle parent = 0;
  CreateParams params;
  WindowEvents* events = nullptr;  // null for another program's window
  HeadlessWindow* window = nullptr;  // the form's, while it lives
  Rect rect;
  int border = 0;  // foreign windows: frame width around the client area
  bool visible = false;
  bool maximized = false;
  bool ime_enabled = true;
  uint64_t z = 0;
  std::vector<uint32_t> pixels;
  int fb_width = 0;
  int fb_height = 0;
  std::vector<uint32_t> screen;   // TrackPresented: the framebuffer as presented
  std::vector<uint32_t> overlay;  // OfferOverlays: its pixels, and where they show
  Size overlay_size;
  Rect overlay_place;
};

namespace {

struct Frame {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The frame a window of ours has for its description, in fixed sizes.
Frame FrameOf(const CreateParams& params) {
  const WindowDescription d = params.Description();
  if (d.caption) return {3, 25, 3, 3};
  if (d.border) return {1, 1, 1, 1};
  return {};
}

// A window's frame: one of ours by its description, another program's the
// border it was given. Every size and place of a window is read through it.
Frame FrameOf(const HeadlessPlatform::Record& r) {
  return r.events ? FrameOf(r.params) : Frame{r.border, r.border, r.border, r.border};
}

Size ClientOf(const HeadlessPlatform::Record& r) {
  const Frame f = FrameOf(r);
  return {std::max(0, r.rect.Width() - f.left - f.right), std::max(0, r.rect.Height() - f.top - f.bottom)};
}

std::string DefaultProgramPath() {
  const std::string path = posix::ProgramFilePath();
  return path.empty() ? std::string("/tmp/program") : path;
}

}  // namespace

// ---- the native window of a form ----

class HeadlessWindow : public TimerWindow {
 public:
  HeadlessWindow(HeadlessPlatform& platform, NativeHandle handle, WindowEvents& events)
      : TimerWindow(platform.timers_, events), p_(platform), handle_(handle) {}
  ~HeadlessWindow() override {
    if (auto* r = p_.Find(handle_)) {
      r->events = nullptr;
      p_.windows_.erase(handle_);
    }
  }
  // Its record was destroyed from outside (a host's window going away).
  void Destroyed() { TimersGone(); }
  NativeHandle Handle() const override { return p_.Find(handle_) ? handle_ : 0; }
  void Show(bool maximized) override {
    auto* r = p_.Find(handle_);
    if (!r) return;
    r->visible = true;
    r->maximized = maximized;
    r->z = ++p_.z_counter_;
    const Size before = ClientOf(*r);
    if (maximized && !r->params.Description().child) {
      // It covers its monitor: the one it names, else the primary (the screen).
      const std::vector<MonitorInfo> monitors = p_.Monitors();
      const int m = r->params.monitor;
      r->rect = m >= 0 && static_cast<size_t>(m) < monitors.size() ? monitors[static_cast<size_t>(m)].rect
                                                                 : Rect{0, 0, p_.screen_.width, p_.screen_.height};
    }
    const Size after = ClientOf(*r);
    if (!(before == after)) r->events->NativeResized(after.width, after.height);
    // A window that appears under a resting pointer gets a mouse move.
    if (p_.pointer_known_) {
      const NativeHandle h = handle_;
      p_.At(p_.now_, [this_p = &p_, h] {
        auto* under = this_p->WindowAt(this_p->pointer_x_, this_p->pointer_y_);
        if (!under || under->handle != h || !under->events) return;
        const Rect c = this_p->ClientOnScreen(*under);
        under->events->NativeMouseMove(0, this_p->pointer_x_ - c.left, this_p->pointer_y_ - c.top);
      });
    }
  }
  void Hide() override {
    if (auto* r = p_.Find(handle_)) r->visible = false;
  }
  void SetBounds(const Rect& outer) override {
    auto* r = p_.Find(handle_);
    if (!r) return;
    const Size before = ClientOf(*r);
    r->rect = outer;
    r->maximized = false;
    const Size after = ClientOf(*r);
    if (!(before == after)) r->events->NativeResized(after.width, after.height);
  }
  Rect WindowRect() const override {
    auto* r = p_.Find(handle_);
    return r ? r->rect : Rect{};
  }
  Size ClientSize() const override {
    auto* r = p_.Find(handle_);
    return r ? ClientOf(*r) : Size{};
  }
  PixelScale Scale() const override { return p_.pixel_scale_; }
  void SetCaption(const std::string& caption) override {
    if (auto* r = p_.Find(handle_)) r->params.caption = caption;
  }
  Surface Framebuffer(int width, int height) override {
    auto* r = p_.Find(handle_);
    if (!r) return {};
    if (r->fb_width != width || r->fb_height != height) {
      if (!p_.framebuffer_failure_.empty()) {
        const std::string text = std::exchange(p_.framebuffer_failure_, std::string());
        throw Error("EOutOfResources", text);
      }
      r->pixels.assign(PixelCount(width, height), 0);
      r->fb_width = width;
      r->fb_height = height;
      r->overlay_place = {};
      if (p_.track_presented_) r->screen.assign(PixelCount(width, height), 0);
    }
    return {r->pixels.data(), width, height, width};
  }
  Surface Overlay(int width, int height) override {
    auto* r = p_.Find(handle_);
    if (!r || !p_.overlays_offered_ || width <= 0 || height <= 0) return {};
    if (!(r->overlay_size == Size{width, height})) {
      r->overlay.assign(PixelCount(width, height), 0xFF00FFu);  // undefined: loud
      r->overlay_size = {width, height};
      r->overlay_place = {};
    }
    return {r->overlay.data(), width, height, width};
  }
  void ShowOverlay(const Rect& place, bool /*repainted*/) override {
    if (auto* r = p_.Find(handle_)) r->overlay_place = r->overlay.empty() ? Rect{} : place;
  }
  bool OverlayAboveFrame() const override { return p_.overlays_above_frame_; }
  void Present(std::span<const Rect> rects) override {
    ++p_.present_count_;
    p_.last_presented_.assign(rects.begin(), rects.end());
    for (const Rect& rect : rects) p_.presented_area_ += rect.Area();
    auto* r = p_.Find(handle_);
    if (r && !r->screen.empty()) {
      bool anything_new = false;
      for (const Rect& rect : rects) {
        const Rect c = rect.Intersect({0, 0, r->fb_width, r->fb_height});
        for (int y = c.top; y < c.bottom; ++y)
          for (int x = c.left; x < c.right; ++x) {
            const size_t i = PixelIndex(x, y, r->fb_width);
            anything_new = anything_new || r->screen[i] != r->pixels[i];
            r->screen[i] = r->pixels[i];
          }
      }
      if (!anything_new) ++p_.presents_of_nothing_new_;
    }
    if (p_.on_present_) p_.on_present_(handle_);
  }
  void SetInputMethodEnabled(bool enabled) override {
    if (auto* r = p_.Find(handle_)) r->ime_enabled = enabled;
  }

 private:
  HeadlessPlatform& p_;
  NativeHandle handle_;
};

// ---- the platform ----

HeadlessPlatform::HeadlessPlatform(int screen_width, int screen_height, int dpi)
    : screen_{screen_width, screen_height, dpi}, program_path_(DefaultProgramPath()) {}

HeadlessPlatform::~HeadlessPlatform() = default;

HeadlessPlatform::Record* HeadlessPlatform::Find(NativeHandle window) const {
  auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : it->second.get();
}

Size HeadlessPlatform::OuterSizeFor(const CreateParams& params, Size client) {
  const Frame f = FrameOf(params);
  return {client.width + f.left + f.right, client.height + f.top + f.bottom};
}

std::unique_ptr<NativeWindow> HeadlessPlatform::CreateNativeWindow(const CreateParams& params,
                                                                   WindowEvents& events) {
  const bool child = params.Description().child;
  if (child && !Find(params.parent)) throw Error("EOSError", "ウィンドウ ハンドルが無効です。");
  auto record = std::make_unique<Record>();
  record->handle = next_handle_;
  next_handle_ += 4;
  record->parent = child ? params.parent : 0;
  record->params = params;
  record->events = &events;
  record->rect = params.bounds;
  const NativeHandle handle = record->handle;
  auto window = std::make_unique<HeadlessWindow>(*this, handle, events);
  record->window = window.get();
  windows_.emplace(handle, std::move(record));
  return window;
}

NativeHandle HeadlessPlatform::AddForeignWindow(const Rect& outer, int border) {
  auto record = std::make_unique<Record>();
  record->handle = next_handle_;
  next_handle_ += 4;
  record->rect = outer;
  record->border = border;
  record->visible = true;
  record->z = ++z_counter_;
  record->params.class_name = "#foreign";
  const NativeHandle handle = record->handle;
  windows_.emplace(handle, std::move(record));
  return handle;
}

void HeadlessPlatform::DestroyWindow(NativeHandle window) {
  Record* r = Find(window);
  if (!r) return;
  std::vector<NativeHandle> children;
  for (auto& [h, w] : windows_)
    if (w->parent == window) children.push_back(h);
  for (NativeHandle child : children) DestroyWindow(child);
  r = Find(window);
  if (!r) return;
  WindowEvents* events = r->events;
  if (r->window) r->window->Destroyed();
  windows_.erase(window);
  if (events) events->NativeDestroyed();
}

void HeadlessPlatform::TakeAwayWindow(NativeHandle window) {
  if (!monitors_changed_) return DestroyWindow(window);
  Record* r = Find(window);
  if (!r) return;
  if (r->window) r->window->Destroyed();
  windows_.erase(window);
  monitors_changed_();
}

void HeadlessPlatform::SetTimerRule(TimerRule rule) {
  UI_EXPECT(timers_.set.Empty());
  timers_.set = TimerSet(rule);
}

void HeadlessPlatform::SetPixelScale(PixelScale scale) {
  if (scale == pixel_scale_) return;
  pixel_scale_ = scale;
  for (auto& [handle, r] : windows_)
    if (r->events && r->visible) r->events->NativeScaleChanged();
}

std::vector<MonitorInfo> HeadlessPlatform::Monitors() {
  if (monitors_.empty()) {
    std::vector<MonitorInfo> screen = Platform::Monitors();
    screen[0].scale = pixel_scale_.Factor();
    return screen;
  }
  return monitors_;
}

void HeadlessPlatform::DeliverQuitSignal(int sig) {
  if (!quit_on_signals_) {
    signal_killed_ = true;
    quit_ = true;
    return;
  }
  if (quit_signal_ == 0) quit_signal_ = sig;
  quit_ = true;
}

std::vector<HeadlessPlatform::WindowInfo> HeadlessPlatform::Windows() const {
  std::vector<WindowInfo> out;
  for (auto& [h, r] : windows_) {
    if (!r->events) continue;
    out.push_back({h, r->parent, r->params.class_name, r->params.caption, r->params.style, r->rect,
                   r->visible, r->maximized, r->ime_enabled, r->params.min_client, r->params.monitor,
                   r->params.layer});
  }
  return out;
}

Rect HeadlessPlatform::ClientOnScreen(const Record& r) const {
  const Frame f = FrameOf(r);
  int x = r.rect.left + f.left, y = r.rect.top + f.top;
  if (r.parent) {
    if (const Record* parent = Find(r.parent)) {
      const Rect pc = ClientOnScreen(*parent);
      x += pc.left;
      y += pc.top;
    }
  }
  const Size c = ClientOf(r);
  return Rect::FromBounds(x, y, c.width, c.height);
}

HeadlessPlatform::Record* HeadlessPlatform::WindowAt(int x, int y) const {
  Record* best = nullptr;
  std::pair<uint64_t, int> best_key{0, -1};
  for (auto& [h, r] : windows_) {
    if (!r->visible) continue;
    // A child is visible only while its ancestors are; it stacks above them.
    int depth = 0;
    uint64_t top_z = r->z;
    bool shown = true;
    for (const Record* a = r.get(); a->parent;) {
      a = Find(a->parent);
      if (!a) break;
      shown = shown && a->visible;
      top_z = a->z;
      ++depth;
    }
    if (!shown || !ClientOnScreen(*r).Contains(x, y)) continue;
    // Stacking key: a top-level window's show order, children just above their parent.
    const std::pair<uint64_t, int> key{top_z, depth};
    if (!best || key > best_key) {
      best = r.get();
      best_key = key;
    }
  }
  return best;
}

HeadlessPlatform::Record* HeadlessPlatform::FocusWindow() const {
  Record* best = nullptr;
  for (auto& [h, r] : windows_)
    if (r->visible && r->events && (!best || r->z > best->z)) best = r.get();
  return best;
}

// ---- time and the loop ----

void HeadlessPlatform::SetClock(int hours, int minutes, int seconds, int ms) {
  const int64_t t = ((static_cast<int64_t>(hours) * 60 + minutes) * 60 + seconds) * 1000 + ms;
  clock_base_ms_ = t - now_;
}

void HeadlessPlatform::SetLongTimeFormat(std::function<std::string(int64_t)> format) {
  long_time_format_ = std::move(format);
}

int64_t HeadlessPlatform::TimeOfDayMs() {
  const int64_t day = 24LL * 3600 * 1000;
  return ((clock_base_ms_ + now_) % day + day) % day;
}

std::string HeadlessPlatform::LongTimeText() {
  const int64_t t = TimeOfDayMs();
  if (long_time_format_) return long_time_format_(t);
  return JapaneseLongTime(t);
}

void HeadlessPlatform::At(int64_t when_ms, std::function<void()> action) {
  actions_.push_back({when_ms, ++seq_, std::move(action)});
}

void HeadlessPlatform::Pump(int64_t limit) {
  while (!quit_) {
    auto action = std::min_element(actions_.begin(), actions_.end(), [](const Action& a, const Action& b) {
      return a.when != b.when ? a.when < b.when : a.seq < b.seq;
    });
    // What is due by now goes first, in its order: actions, then timers
    // (among them the ones that may ride this wake).
    if (action != actions_.end() && action->when <= now_) {
      std::function<void()> run = std::move(action->run);
      actions_.erase(action);
      run();
      continue;
    }
    if (timers_.set.TickDue(now_)) continue;
    // Nothing more now: on to the next thing that falls due.
    const auto wake = timers_.set.NextWake();
    if (action == actions_.end() && !wake) {
      stalled_ = true;
      return;
    }
    int64_t when = action != actions_.end() ? action->when : INT64_MAX;
    if (wake) when = std::min(when, *wake);
    if (when > limit) {
      now_ = std::max(now_, limit);
      return;
    }
    now_ = std::max(now_, when);
    ++wakes_;
  }
}

void HeadlessPlatform::RunMessageLoop() {
  stalled_ = false;
  outer_limit_ = run_limit_;
  Pump(run_limit_);
}

void HeadlessPlatform::AdvanceBy(int64_t ms) {
  stalled_ = false;
  const int64_t limit = now_ + ms;
  outer_limit_ = limit;
  Pump(limit);
  if (!quit_) now_ = std::max(now_, limit);
}

void HeadlessPlatform::RunModalLoop(const std::function<bool()>& done) {
  // Small steps of virtual time, so the loop sees the box close soon after
  // the input that closed it; it ends with the run's limit as well.
  while (!quit_ && !done() && now_ < outer_limit_) {
    stalled_ = false;
    Pump(std::min(now_ + 10, outer_limit_));
    if (stalled_) return;
  }
}

void HeadlessPlatform::ShowMessageBox(NativeHandle owner, const std::string& text,
                                  const std::string& caption, MessageBoxIcon icon) {
  boxes_.push_back({text, caption, icon, owner, now_});
  if (box_open_ms_ > 0) {
    // The box's own loop: timers go on ticking until it is dismissed.
    const bool was_stalled = stalled_;
    Pump(std::min(now_ + box_open_ms_, outer_limit_));
    stalled_ = was_stalled;
  }
}

// ---- input ----

void HeadlessPlatform::PressKey(uint16_t key, ShiftState shift) {
  if (Record* r = FocusWindow()) r->events->NativeKeyDown(key, shift);
}

void HeadlessPlatform::SetPointer(int x, int y) {
  pointer_known_ = true;
  pointer_x_ = x;
  pointer_y_ = y;
}

void HeadlessPlatform::MoveMouse(int x, int y, ShiftState shift) {
  SetPointer(x, y);
  Record* r = WindowAt(x, y);
  if (!r || !r->events) return;
  const Rect c = ClientOnScreen(*r);
  if (button_held_)
    shift |= held_button_ == MouseButton::kLeft ? shift::kLeft
             : held_button_ == MouseButton::kRight ? shift::kRight : shift::kMiddle;
  r->events->NativeMouseMove(shift, x - c.left, y - c.top);
}

void HeadlessPlatform::MouseDown(int x, int y, MouseButton button) {
  SetPointer(x, y);
  button_held_ = true;
  held_button_ = button;
  Record* r = WindowAt(x, y);
  if (!r || !r->events) return;
  const Rect c = ClientOnScreen(*r);
  r->events->NativeMouseDown(button, 0, x - c.left, y - c.top);
}

void HeadlessPlatform::MouseUp(int x, int y, MouseButton button) {
  SetPointer(x, y);
  button_held_ = false;
  Record* r = WindowAt(x, y);
  if (!r || !r->events) return;
  const Rect c = ClientOnScreen(*r);
  r->events->NativeMouseUp(button, 0, x - c.left, y - c.top);
}

void HeadlessPlatform::Click(int x, int y, MouseButton button) {
  MouseDown(x, y, button);
  MouseUp(x, y, button);
}

void HeadlessPlatform::SendTimer(NativeHandle window, int timer_id) {
  Record* r = Find(window);
  if (r && r->events) r->events->NativeTimer(timer_id, 0);
}

bool HeadlessPlatform::SysCommand(NativeHandle window, uint32_t command, intptr_t* result) {
  Record* r = Find(window);
  if (!r || !r->events) return false;
  intptr_t answer = 0;
  if (r->events->NativeSysCommand(command, &answer)) {
    if (result) *result = answer;
    return true;
  }
  if (result) *result = 0;
  if ((command & 0xFFF0) == sc::kClose) r->events->NativeCloseRequest();
  return false;
}

// ---- other programs' windows ----

bool HeadlessPlatform::ShowWindow(NativeHandle window) {
  Record* r = Find(window);
  if (!r) return false;
  const bool was_visible = r->visible;
  r->visible = true;
  return was_visible;
}

bool HeadlessPlatform::GetWindowRect(NativeHandle window, Rect* rect) {
  Record* r = Find(window);
  if (!r) return false;
  Rect screen_rect = r->rect;
  if (r->parent) {
    const Rect c = ClientOnScreen(*r);
    const Frame f = FrameOf(*r);
    screen_rect = Rect::FromBounds(c.left - f.left, c.top - f.top, r->rect.Width(), r->rect.Height());
  }
  *rect = screen_rect;
  return true;
}

bool HeadlessPlatform::IsWindow(NativeHandle window) { return Find(window) != nullptr; }

TextRasterizer& HeadlessPlatform::Text() {
  if (!text_) text_ = CreateFreeTypeRasterizer();
  return *text_;
}

// ---- pixels ----

Bitmap HeadlessPlatform::WithOverlay(const Record& r, const std::vector<uint32_t>& pixels) {
  Bitmap out;
  out.width = r.fb_width;
  out.height = r.fb_height;
  out.pixels.resize(pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i) out.pixels[i] = pixels[i] & 0xFFFFFFu;
  const Rect shown = r.overlay_place.Intersect({0, 0, out.width, out.height});
  for (int y = shown.top; y < shown.bottom; ++y)
    for (int x = shown.left; x < shown.right; ++x)
      out.At(x, y) = r.overlay[PixelIndex(x - r.overlay_place.left, y - r.overlay_place.top, r.overlay_size.width)] &
                     0xFFFFFFu;
  return out;
}

Bitmap HeadlessPlatform::Capture(NativeHandle window) const {
  const Record* r = Find(window);
  return r ? WithOverlay(*r, r->pixels) : Bitmap{};
}

Bitmap HeadlessPlatform::Shown(NativeHandle window) const {
  const Record* r = Find(window);
  return r && !r->screen.empty() ? WithOverlay(*r, r->screen) : Bitmap{};
}

void HeadlessPlatform::SavePng(NativeHandle window, const std::string& path) const {
  WritePng(path, Capture(window));
}

void HeadlessPlatform::ResetPresentStats() {
  present_count_ = 0;
  presented_area_ = 0;
  presents_of_nothing_new_ = 0;
  last_presented_.clear();
}

}  // namespace ui
