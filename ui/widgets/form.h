// A form: one native window, the widgets and timers it owns, its events, input
// and focus. Its compositor (ui/compositor/compositor.h) draws the widgets
// into the window's framebuffer; the form tells it what changed.
//
// A form class declares its widgets in its constructor, at their designed
// positions for `design_dpi`, and hooks its handlers there:
//
//   class TForm1 : public ui::Form {
//    public:
//     explicit TForm1(ui::Application& app) : Form(app, "Form1", "TForm1") {
//       ButtonInst = Add<ui::Button>("ButtonInst");
//       ButtonInst->SetBounds(52, 78, 88, 36);
//       ButtonInst->OnClick = [this](ui::Component& s) { ButtonInstClick(s); };
//       OnCreate = [this](ui::Component& s) { FormCreate(s); };
//     }
//     ui::Button* ButtonInst;
//   };
//
// Application::CreateForm then scales the design to the screen's DPI and runs
// OnCreate. Paint order: the form's colour, then pictures and labels in
// creation order, then buttons in creation order.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/compositor/compositor.h"
#include "ui/compositor/text_cache.h"
#include "ui/platform/platform.h"
#include "ui/widgets/button.h"
#include "ui/widgets/component.h"
#include "ui/widgets/control.h"
#include "ui/widgets/timer.h"

namespace ui {

class Application;

enum class BorderStyle { kNone, kSingle, kSizeable };
enum class WindowState { kNormal, kMaximized };
enum class FormPosition { kDesigned, kDesktopCenter };
enum class ImeMode { kDontCare, kDisable };
// Caption-bar buttons of a single-frame form.
namespace border_icons {
constexpr unsigned kSystemMenu = 1;
constexpr unsigned kMinimize = 2;
constexpr unsigned kMaximize = 4;
}  // namespace border_icons

class Form : public Component, private WindowEvents {
 public:
  Form(Application& app, std::string name, std::string class_name);
  ~Form() override;

  Application& App() const { return app_; }
  const std::string& ClassName() const { return class_name_; }

  // Widgets and timers, owned by the form; creation order is paint order.
  template <class T>
  T* Add(std::string name) {
    auto control = std::make_unique<T>(*this, std::move(name));
    T* raw = control.get();
    AddControl(std::move(control));
    return raw;
  }
  Timer* AddTimer(std::string name);

  // Design settings.
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  BorderStyle GetBorderStyle() const { return border_style_; }
  void SetBorderStyle(BorderStyle style) { border_style_ = style; }
  unsigned BorderIcons() const { return border_icons_; }
  void SetBorderIcons(unsigned icons) { border_icons_ = icons; }
  WindowState GetWindowState() const { return window_state_; }
  void SetWindowState(WindowState state) { window_state_ = state; }
  FormPosition Position() const { return position_; }
  void SetPosition(FormPosition position) { position_ = position; }
  uint32_t Color() const { return color_; }
  void SetColor(uint32_t color);
  const Font& GetFont() const { return font_; }
  void SetFont(const Font& font) { font_ = font; }
  bool KeyPreview() const { return key_preview_; }
  void SetKeyPreview(bool on) { key_preview_ = on; }
  ImeMode GetImeMode() const { return ime_mode_; }
  void SetImeMode(ImeMode mode);
  int DesignDpi() const { return design_dpi_; }
  void SetDesignDpi(int dpi) { design_dpi_ = dpi; }

  // Bounds: the outer rectangle; the client area is inside the frame.
  int Left() const { return bounds_.left; }
  int Top() const { return bounds_.top; }
  int Width() const { return bounds_.Width(); }
  int Height() const { return bounds_.Height(); }
  void SetBounds(int left, int top, int width, int height);
  int ClientWidth() const { return client_.width; }
  int ClientHeight() const { return client_.height; }
  void SetClientSize(int width, int height);

  bool Visible() const { return visible_; }
  void Show();
  void Hide();
  // Runs OnClose; unless the handler says kNone, the main form ends the
  // application and any other form hides.
  void Close();

  // The native window: made by HandleNeeded (the main form at once), gone
  // when the form is destroyed or its parent window goes away.
  NativeHandle Handle() const;
  NativeWindow* Native() const { return native_.get(); }
  void HandleNeeded();

  // Events.
  NotifyEvent OnCreate;
  NotifyEvent OnShow;
  NotifyEvent OnResize;
  CloseEvent OnClose;
  KeyEvent OnKeyDown;
  MouseEvent OnMouseDown;
  MouseEvent OnMouseUp;
  MouseMoveEvent OnMouseMove;

  // Drawing.
  void InvalidateRect(const Rect& rect);
  void Invalidate() { InvalidateRect({0, 0, client_.width, client_.height}); }
  // Recomposes and presents what changed since the last frame.
  void UpdateFrame();
  // The framebuffer as last composed (empty before the first frame), in
  // device pixels at FrameScale(); stale under the window's overlay while one
  // is shown.
  Surface Frame() const { return compositor_.Frame(); }
  PixelScale FrameScale() const { return compositor_.Scale(); }
  // The drawn widget (an opaque picture or label of this form) that moves
  // often, or none. While only its place changes, it and what is drawn over
  // it are copied from a picture kept of them (its layer), or put from the
  // window's overlay, instead of being drawn again. The form names it rather
  // than the compositor guessing it from the shape of a change: a guess also
  // takes widgets that seldom move and misses this one when something beside
  // it changes too. One per form, named here rather than flagged on widgets,
  // as its compositor keeps one layer and the window one overlay.
  void SetMovingWidget(Control* control) { compositor_.SetMovingWidget(control); }
  Control* MovingWidget() const { return compositor_.MovingWidget(); }
  TextCache& Texts();

  // Keyboard focus among push buttons.
  ButtonBase* FocusedButton() const { return focused_; }
  // Windows hides focus rectangles until the user works the window with the
  // keyboard; the first key shows them for the rest of the window's life. So
  // a lit lamp that happens to hold the focus never shows a dotted frame.
  bool FocusCuesShown() const { return focus_cues_shown_; }
  void SetFocusedButton(ButtonBase* button);
  int ButtonCount() const { return static_cast<int>(buttons_.size()); }
  // The widget that receives a mouse event at (x, y), or null for the form.
  Control* ControlAt(int x, int y) const;

  // Called by widgets.
  void ControlStateChanged(Control& control);
  // Its bounds or visibility may have changed, and with `look` its opacity.
  void ControlBoxChanged(const Control& control, bool look) { compositor_.BoxChanged(control, look); }

  // Form scaling from design_dpi to `dpi`; done once by CreateForm, to the
  // DPI ScalingDpi chooses for the screen's.
  void ScaleForDpi(int dpi);
  virtual int ScalingDpi(int screen_dpi) { return screen_dpi; }

 protected:
  // The creation-parameters hook: called with what a form of these settings
  // gets; a form may change any of it (parent, style bits) before the window
  // is made.
  virtual void CreateParams(ui::CreateParams& params);
  // The system-command message; return true with *result set to answer it
  // here, false to let the system's default handling run.
  virtual bool SysCommand(uint32_t command, intptr_t* result);

 private:
  void AddControl(std::unique_ptr<Control> control);
  void MoveFocus(bool forward);
  // Tells the compositor which button shows its focus frame now.
  void FocusCueChanged();
  void FocusFirstButton();
  void ApplyImeMode();
  bool InputBlocked() const;

  // WindowEvents
  void NativeKeyDown(uint16_t key, ShiftState shift) override;
  void NativeMouseDown(MouseButton button, ShiftState shift, int x, int y) override;
  void NativeMouseUp(MouseButton button, ShiftState shift, int x, int y) override;
  void NativeMouseMove(ShiftState shift, int x, int y) override;
  bool NativeSysCommand(uint32_t command, intptr_t* result) override;
  void NativeCloseRequest() override;
  void NativeResized(int client_width, int client_height) override;
  void NativeScaleChanged() override;
  void NativeTimer(int timer_id, int passed_over) override;
  void NativeFocus() override;
  void NativeDestroyed() override;

  Application& app_;
  std::string class_name_;
  std::string caption_;
  BorderStyle border_style_ = BorderStyle::kSingle;
  unsigned border_icons_ = border_icons::kSystemMenu | border_icons::kMinimize | border_icons::kMaximize;
  WindowState window_state_ = WindowState::kNormal;
  FormPosition position_ = FormPosition::kDesigned;
  uint32_t color_ = clr::kBtnFace;
  Font font_;
  bool key_preview_ = false;
  ImeMode ime_mode_ = ImeMode::kDontCare;
  int design_dpi_ = 96;
  bool scaled_ = false;

  Rect bounds_;
  Size client_;
  bool visible_ = false;

  std::vector<std::unique_ptr<Control>> controls_;  // creation order
  std::vector<Control*> drawn_;                      // pictures and labels, creation order
  std::vector<ButtonBase*> buttons_;                 // creation order
  std::vector<std::unique_ptr<Timer>> timers_;
  ButtonBase* focused_ = nullptr;
  bool focus_cues_shown_ = false;
  ButtonBase* pressed_ = nullptr;

  std::unique_ptr<NativeWindow> native_;
  Compositor compositor_;
};

}  // namespace ui
