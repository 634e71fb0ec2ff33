// Web backend: the program in a browser page, on Emscripten's HTML5 and
// event-loop APIs.
//
// What it is: one window, the page's canvas `#scene`, as big as the page
// (the page's size is the screen, in device pixels, at 96 DPI times the
// page's devicePixelRatio: the portable layer's DPI scaling draws the scene
// of the CSS size with every length and glyph that many times as large). The framebuffer lives in wasm memory; a
// present converts only the changed rectangles to the canvas's byte order and
// puts them with putImageData from an ImageData viewing that memory. Keys
// and the mouse come from the page's events, with the browser's key numbers
// (the Windows ones). The browser owns the loop: nothing here waits. The
// timers are the shared TimerSet, armed by its window as every backend's are
// (window_timers.h), by the rule the POSIX backends keep, and
// one browser timeout is armed for its next wake; every entry from the page
// (a timeout, an event) ends by arming it anew. A hidden page or a paused
// wallpaper arms none; on return the missed ticks merge by the timer rule.
// With virtual time (for tests) no timeout is armed at all: AdvanceBy runs
// what falls due, synchronously, as the headless backend's does.
// What it cannot do: message boxes (a page shows nothing modal: their text
// goes to the console), more than one window, other programs' windows.
// Depends on: Emscripten's html5.h and its JavaScript glue, FreeType text
// with the built-in font (CreateFreeTypeRasterizer), the page's shell
// (screensaver/web/shell.html) for the canvas.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/platform/platform.h"
#include "ui/platform/timer_set.h"
#include "ui/platform/window_timers.h"

namespace ui {

class WebWindow;

class WebPlatform : public Platform {
 public:
  struct Options {
    // Time stands still between AdvanceBy calls; no browser timeout is armed.
    bool virtual_time = false;
    // The time of day at the start, in ms after midnight; none: the browser's.
    std::optional<int64_t> clock_ms;
  };
  explicit WebPlatform(Options options);
  ~WebPlatform() override;

  // ---- the page ----
  // Called when the page's size changed (after the screen took the new size).
  void OnResize(std::function<void()> resized) { resized_ = std::move(resized); }
  // A web wallpaper's host paused or resumed it.
  void SetPaused(bool paused);
  // Virtual time only: runs every handler that falls due up to now + ms.
  void AdvanceBy(int64_t ms);
  struct Stats {
    int64_t presents = 0;  // frames put on the canvas
    int64_t wakes = 0;     // handler runs woken by a timeout (or virtual time)
    bool armed = false;    // a browser timeout is armed now
  };
  Stats GetStats() const { return {presents_, wakes_, armed_}; }
  // Called after the first frame is on the canvas.
  void OnFirstPresent(std::function<void()> first) { first_present_ = std::move(first); }

  // ---- Platform ----
  ScreenInfo Screen() override;
  std::unique_ptr<NativeWindow> CreateNativeWindow(const CreateParams& params, WindowEvents& events) override;
  void RunMessageLoop() override;
  void PostQuit() override {}
  void ShowMessageBox(NativeHandle owner, const std::string& text, const std::string& caption,
                      MessageBoxIcon icon) override;
  int ShowCursor(bool show) override;
  std::string ProgramFilePath() override { return "/tavrel"; }
  int64_t TimeOfDayMs() override;
  TextRasterizer& Text() override;

 private:
  friend class WebWindow;
  int64_t Now() const;
  // The end of every entry from the page: the one timeout for the next wake.
  void Rearm();
  void RunDue();
  static void OnTimeout(void* platform);

  Options options_;
  WindowTimers timers_{TimerSet(), [this] { return Now(); }};
  double start_ms_ = 0;
  int64_t virtual_now_ = 0;
  bool hidden_ = false;
  bool paused_ = false;
  bool armed_ = false;
  long timeout_id_ = 0;
  int64_t armed_for_ = 0;
  int64_t presents_ = 0;
  int64_t wakes_ = 0;
  int cursor_count_ = 0;
  WebWindow* window_ = nullptr;
  std::function<void()> resized_;
  std::function<void()> first_present_;
  std::unique_ptr<TextRasterizer> text_;
};

}  // namespace ui
