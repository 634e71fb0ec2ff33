// Headless backend: a virtual screen of a chosen size and DPI with virtual
// time, for tests and tools on Linux.
//
// What it is: windows are records with a framebuffer in memory; a virtual
// clock ticks the timers by the rule every POSIX backend keeps (TimerSet:
// by default the shared wakes that ship on Linux, or the Windows rule) as the
// loop or a test advances it; keys, mouse moves and clicks are injected at screen coordinates;
// message boxes are recorded and answered at once (or after a chosen time of
// virtual time, during which timers go on ticking as under a real modal box);
// showing a window under a known pointer sends it a mouse move, as Windows does.
// What it cannot do: window frames are fixed sizes (3-pixel border, 22-pixel
// caption), nothing is drawn outside the client areas, and there is no real
// input method or cursor image.
// Depends on: FreeType text (CreateFreeTypeRasterizer) unless a rasterizer is
// injected, and libpng for SavePng.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/picture/bitmap.h"
#include "ui/platform/platform.h"
#include "ui/platform/timer_set.h"
#include "ui/platform/window_timers.h"

namespace ui {

class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform(int screen_width = 1024, int screen_height = 768, int dpi = 96);
  ~HeadlessPlatform() override;

  // ---- time ----
  int64_t Now() const { return now_; }  // virtual ms since the platform was made
  void SetClock(int hours, int minutes, int seconds, int ms = 0);  // the time of day now
  void SetLongTimeFormat(std::function<std::string(int64_t time_of_day_ms)> format);
  // Runs everything that falls due up to Now() + ms (stops early once quit).
  void AdvanceBy(int64_t ms);
  // An action run by the loop at a virtual time (input, checks, PostQuit...).
  void At(int64_t when_ms, std::function<void()> action);
  // Time passing inside a handler without dispatching anything (a slow handler).
  void Spend(int64_t ms) { now_ += ms; }
  // The rule the timers tick by; set it before any timer is armed.
  void SetTimerRule(TimerRule rule);
  // RunMessageLoop returns at this virtual time even without a quit.
  void SetRunLimit(int64_t ms) { run_limit_ = ms; }
  bool QuitPosted() const { return quit_; }
  // True when the loop returned because nothing was left to happen.
  bool Stalled() const { return stalled_; }
  // How often the loop has slept and woken (for a timer or a planned action).
  int64_t Wakes() const { return wakes_; }

  // ---- input (screen coordinates) ----
  void PressKey(uint16_t key, ShiftState shift = 0);
  void MoveMouse(int x, int y, ShiftState shift = 0);
  void MouseDown(int x, int y, MouseButton button = MouseButton::kLeft);
  void MouseUp(int x, int y, MouseButton button = MouseButton::kLeft);
  void Click(int x, int y, MouseButton button = MouseButton::kLeft);
  // Where the pointer rests before anything moves it (no event).
  void SetPointer(int x, int y);
  // Sends the system-command message; returns whether the window answered it
  // (otherwise the default handling ran: SC_CLOSE closes the window).
  bool SysCommand(NativeHandle window, uint32_t command, intptr_t* result);
  // A tick for any id, armed or not, as a faulty backend could deliver one.
  void SendTimer(NativeHandle window, int timer_id);

  // ---- windows ----
  struct WindowInfo {
    NativeHandle handle = 0;
    NativeHandle parent = 0;
    std::string class_name;
    std::string caption;
    uint32_t style = 0;
    Rect rect;  // outer; relative to the parent's client area for a child
    bool visible = false;
    bool maximized = false;
    bool ime_enabled = true;
    Size min_client;  // as the window asked for it
    int monitor = -1;
    WindowLayer layer = WindowLayer::kNormal;
  };
  std::vector<WindowInfo> Windows() const;  // live windows of the program, in creation order
  // Another program's window (a screensaver host's preview area).
  NativeHandle AddForeignWindow(const Rect& outer, int border = 0);
  // Destroys a window and every child, as a host destroying its window does.
  void DestroyWindow(NativeHandle window);
  // Takes a window away as a Wayland compositor closes the surface on an
  // output it removes: while monitors are watched its handle goes without
  // NativeDestroyed and the watching program is told; else as DestroyWindow.
  void TakeAwayWindow(NativeHandle window);

  // ---- pixels ----
  Bitmap Capture(NativeHandle window) const;  // its framebuffer, and the overlay shown over it
  // With TrackPresented on: what a screen that takes only the presented
  // rectangles of a framebuffer shows (a compositor reading only what was
  // damaged), with the overlay over it.
  void TrackPresented(bool on) { track_presented_ = on; }
  Bitmap Shown(NativeHandle window) const;
  void SavePng(NativeHandle window, const std::string& path) const;
  int PresentCount() const { return present_count_; }
  // Called after every present, so that a test can watch the screen without
  // waking the loop (a look between two AdvanceBy calls is a wake: whatever
  // fell due by then ticks first).
  void OnPresent(std::function<void(NativeHandle window)> watch) { on_present_ = std::move(watch); }
  // Total pixels presented since the last ResetPresentStats.
  long long PresentedArea() const { return presented_area_; }
  const std::vector<Rect>& LastPresented() const { return last_presented_; }
  // With TrackPresented on: the presents since the last ResetPresentStats
  // whose every pixel the screen held already (a window that sends only what
  // differs would send nothing for them).
  int PresentsOfNothingNew() const { return presents_of_nothing_new_; }
  void ResetPresentStats();

  // ---- boxes, cursor, application window ----
  struct Box {
    std::string text;
    std::string caption;
    MessageBoxIcon icon = MessageBoxIcon::kNone;
    NativeHandle owner = 0;
    int64_t at = 0;
  };
  const std::vector<Box>& MessageBoxes() const { return boxes_; }
  // Virtual time a box stays open (default 0: dismissed at once).
  void SetMessageBoxOpenTime(int64_t ms) { box_open_ms_ = ms; }
  // Plays a system without message boxes: the application then shows its own
  // box forms, and their modal loop runs virtual time until they close.
  void SetMessageBoxesDrawnByForms(bool on) { boxes_drawn_by_forms_ = on; }
  int CursorCount() const { return cursor_count_; }
  bool ApplicationWindowVisible() const { return app_window_visible_; }
  const std::string& ApplicationTitle() const { return app_title_; }
  void SetProgramFilePath(std::string path) { program_path_ = std::move(path); }
  // The monitors Monitors() reports (by default the screen alone); a program
  // that watches them is told, as a desktop tells it when monitors come and go.
  void SetMonitors(std::vector<MonitorInfo> monitors) {
    monitors_ = std::move(monitors);
    if (monitors_changed_) monitors_changed_();
  }
  // Whether it plays a desktop with layers under and over its windows
  // (HasWindowLayers), as a Wayland compositor with the layer shell.
  void SetWindowLayers(bool on) { window_layers_ = on; }
  bool HasWindowLayers() const override { return window_layers_; }
  // The window a host names none of has the program draw into (by default none).
  void SetDefaultHostWindow(NativeHandle window) { default_host_ = window; }
  // A quit signal arrives: the loop ends once QuitOnSignals was called, as
  // on a POSIX system; before that the process would have died, which the
  // test reads from SignalKilled().
  void DeliverQuitSignal(int sig);
  bool SignalKilled() const { return signal_killed_; }
  void SetTextRasterizer(std::unique_ptr<TextRasterizer> text) { text_ = std::move(text); }
  // The next framebuffer asked for cannot be made: it raises ui::Error with
  // this text, as a failed DIB section raises the system's text on Windows.
  void FailNextFramebuffer(std::string system_text) { framebuffer_failure_ = std::move(system_text); }
  // The scale every window is drawn at (NativeWindow::Scale), as a desktop
  // that scales its outputs; windows already shown hear of a change. Sizes,
  // places and input stay logical; framebuffers and captures are in device
  // pixels.
  void SetPixelScale(PixelScale scale);
  PixelScale GetPixelScale() const { return pixel_scale_; }
  // Windows keep an overlay, as a window presented through shared memory on
  // X11 does (by default they keep none, as on Windows).
  void OfferOverlays(bool on) { overlays_offered_ = on; }
  // The overlay is a surface of its own above the framebuffer, as a Wayland
  // subsurface is (NativeWindow::OverlayAboveFrame); by default it is put
  // into the window's one picture, as on X11.
  void OverlaysAboveFrame(bool on) { overlays_above_frame_ = on; }

  // ---- Platform ----
  ScreenInfo Screen() override { return screen_; }
  std::vector<MonitorInfo> Monitors() override;
  void WatchMonitors(std::function<void()> changed) override { monitors_changed_ = std::move(changed); }
  NativeHandle DefaultHostWindow() override { return default_host_; }
  void QuitOnSignals() override { quit_on_signals_ = true; }
  int QuitSignal() const override { return quit_signal_; }
  Size OuterSizeFor(const CreateParams& params, Size client) override;
  std::unique_ptr<NativeWindow> CreateNativeWindow(const CreateParams& params,
                                                   WindowEvents& events) override;
  void RunMessageLoop() override;
  void PostQuit() override { quit_ = true; }
  bool MessageBoxesDrawnByForms() const override { return boxes_drawn_by_forms_; }
  void RunModalLoop(const std::function<bool()>& done) override;
  void ShowMessageBox(NativeHandle owner, const std::string& text, const std::string& caption,
                  MessageBoxIcon icon) override;
  int ShowCursor(bool show) override { return cursor_count_ += show ? 1 : -1; }
  void SetApplicationTitle(const std::string& title) override { app_title_ = title; }
  void ShowApplicationWindow(bool visible) override { app_window_visible_ = visible; }
  NativeHandle ApplicationWindow() override { return kApplicationWindow; }
  std::string ProgramFilePath() override { return program_path_; }
  int64_t TimeOfDayMs() override;
  std::string LongTimeText() override;
  bool ShowWindow(NativeHandle window) override;
  bool GetWindowRect(NativeHandle window, Rect* rect) override;
  bool IsWindow(NativeHandle window) override;
  TextRasterizer& Text() override;

  struct Record;  // one window

 private:
  friend class HeadlessWindow;
  static constexpr NativeHandle kApplicationWindow = 0x10;
  struct Action {
    int64_t when;
    uint64_t seq;
    std::function<void()> run;
  };

  void Pump(int64_t limit);
  Record* Find(NativeHandle window) const;
  // `pixels`, of the window's framebuffer size, with its overlay shown over them.
  static Bitmap WithOverlay(const Record& r, const std::vector<uint32_t>& pixels);
  Rect ClientOnScreen(const Record& r) const;
  Record* WindowAt(int x, int y) const;
  Record* FocusWindow() const;

  ScreenInfo screen_;
  int64_t now_ = 0;
  int64_t clock_base_ms_ = 12 * 3600 * 1000;
  std::function<std::string(int64_t)> long_time_format_;
  int64_t run_limit_ = INT64_MAX;
  int64_t outer_limit_ = INT64_MAX;  // where the loop or AdvanceBy stops; boxes close by then
  bool quit_ = false;
  bool stalled_ = false;
  int64_t wakes_ = 0;
  uint64_t seq_ = 0;
  std::vector<Action> actions_;
  WindowTimers timers_{TimerSet(), [this] { return now_; }};

  std::map<NativeHandle, std::unique_ptr<Record>> windows_;
  NativeHandle next_handle_ = 0x100;
  uint64_t z_counter_ = 0;
  bool pointer_known_ = false;
  int pointer_x_ = 0, pointer_y_ = 0;
  MouseButton held_button_ = MouseButton::kLeft;
  bool button_held_ = false;

  std::vector<Box> boxes_;
  int64_t box_open_ms_ = 0;
  bool boxes_drawn_by_forms_ = false;
  int cursor_count_ = 0;
  bool app_window_visible_ = false;
  std::string app_title_;
  std::string program_path_;
  std::unique_ptr<TextRasterizer> text_;
  std::string framebuffer_failure_;
  bool overlays_offered_ = false;
  bool overlays_above_frame_ = false;
  int presents_of_nothing_new_ = 0;
  PixelScale pixel_scale_;
  bool track_presented_ = false;
  std::vector<MonitorInfo> monitors_;
  std::function<void()> monitors_changed_;
  bool window_layers_ = false;
  NativeHandle default_host_ = 0;
  bool quit_on_signals_ = false;
  int quit_signal_ = 0;
  bool signal_killed_ = false;

  int present_count_ = 0;
  std::function<void(NativeHandle)> on_present_;
  long long presented_area_ = 0;
  std::vector<Rect> last_presented_;
};

}  // namespace ui
