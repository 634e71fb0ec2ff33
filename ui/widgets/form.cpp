#include "ui/widgets/form.h"

#include <algorithm>

#include "ui/app/application.h"
#include "ui/error.h"
#include "ui/expect.h"

namespace ui {

Form::Form(Application& app, std::string name, std::string class_name)
    : Component(std::move(name)), app_(app), class_name_(std::move(class_name)) {
  font_.color = clr::kWindowText;
  client_ = {300, 200};
  bounds_ = Rect::FromBounds(0, 0, client_.width, client_.height);
  compositor_.SetBackground(color_);
}

Form::~Form() { native_.reset(); }

void Form::AddControl(std::unique_ptr<Control> control) {
  Control* raw = control.get();
  controls_.push_back(std::move(control));
  if (raw->IsButton())
    buttons_.push_back(static_cast<ButtonBase*>(raw));
  else
    drawn_.push_back(raw);
  compositor_.Add(*raw);
  if (raw->Visible()) InvalidateRect(raw->BoundsRect());
}

Timer* Form::AddTimer(std::string name) {
  timers_.push_back(std::make_unique<Timer>(*this, std::move(name), static_cast<int>(timers_.size()) + 1));
  return timers_.back().get();
}

void Form::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  if (native_) native_->SetCaption(caption_);
}

void Form::SetColor(uint32_t color) {
  if (color == color_) return;
  color_ = color;
  compositor_.SetBackground(color_);
  Invalidate();
}

void Form::SetImeMode(ImeMode mode) {
  ime_mode_ = mode;
  ApplyImeMode();
}

void Form::ApplyImeMode() {
  if (native_) native_->SetInputMethodEnabled(ime_mode_ != ImeMode::kDisable);
}

void Form::CreateParams(ui::CreateParams& params) {
  params.class_name = class_name_;
  params.caption = caption_;
  if (border_style_ == BorderStyle::kNone) {
    params.style = ws::kPopup | ws::kClipChildren;
  } else {
    params.style = ws::kCaption | ws::kClipChildren | ws::kClipSiblings;
    if (border_style_ == BorderStyle::kSizeable) params.style |= ws::kThickFrame;
    if (border_icons_ & border_icons::kSystemMenu) {
      params.style |= ws::kSysMenu;
      if (border_icons_ & border_icons::kMinimize) params.style |= ws::kMinimizeBox;
      if (border_icons_ & border_icons::kMaximize) params.style |= ws::kMaximizeBox;
    }
  }
  const Size outer = app_.GetPlatform().OuterSizeFor(params, client_);
  params.bounds = Rect::FromBounds(bounds_.left, bounds_.top, outer.width, outer.height);
}

bool Form::SysCommand(uint32_t, intptr_t*) { return false; }

void Form::SetBounds(int left, int top, int width, int height) {
  const Rect r = Rect::FromBounds(left, top, width, height);
  if (native_) {
    if (r == bounds_) return;
    bounds_ = r;
    native_->SetBounds(r);  // the window reports its new client size back
    return;
  }
  // Before the window exists: keep the client area consistent with the frame.
  ui::CreateParams p;
  CreateParams(p);
  const Size frame = app_.GetPlatform().OuterSizeFor(p, {0, 0});
  bounds_ = r;
  client_ = {std::max(0, width - frame.width), std::max(0, height - frame.height)};
}

void Form::SetClientSize(int width, int height) {
  if (native_) {
    ui::CreateParams p;
    CreateParams(p);
    const Size frame = app_.GetPlatform().OuterSizeFor(p, {0, 0});
    SetBounds(bounds_.left, bounds_.top, width + frame.width, height + frame.height);
    return;
  }
  client_ = {width, height};
  ui::CreateParams p;
  CreateParams(p);
  bounds_ = p.bounds;
}

NativeHandle Form::Handle() const { return native_ ? native_->Handle() : 0; }

void Form::HandleNeeded() {
  if (native_) return;
  ui::CreateParams params;
  CreateParams(params);
  if ((params.style & ws::kChild) && params.parent == 0) {
    std::string message = "コントロール '";
    message.append(Name()).append("' は親ウィンドウを持っていません");
    throw Error("EInvalidOperation", message);
  }
  native_ = app_.GetPlatform().CreateNativeWindow(params, *this);
  bounds_ = native_->WindowRect();
  client_ = native_->ClientSize();
  for (auto& timer : timers_) timer->UpdateTimer();
  ApplyImeMode();
}

void Form::Show() {
  if (visible_) return;
  HandleNeeded();
  if (position_ == FormPosition::kDesktopCenter && window_state_ != WindowState::kMaximized) {
    const ScreenInfo screen = app_.GetPlatform().Screen();
    SetBounds((screen.width - Width()) / 2, (screen.height - Height()) / 2, Width(), Height());
  }
  app_.Guard([&] {
    if (OnShow) OnShow(*this);
  });
  if (!native_ || native_->Handle() == 0) return;
  if (app_.MainForm() == this && !app_.ApplicationWindowHidden())
    app_.GetPlatform().ShowApplicationWindow(true);
  visible_ = true;
  native_->Show(window_state_ == WindowState::kMaximized);
  client_ = native_->ClientSize();
  bounds_ = native_->WindowRect();
  FocusFirstButton();
  Invalidate();
  app_.UpdateFrames();
}

void Form::Hide() {
  if (!visible_) return;
  visible_ = false;
  if (native_) native_->Hide();
}

void Form::Close() {
  CloseAction action = CloseAction::kHide;
  if (OnClose) OnClose(*this, action);
  if (action == CloseAction::kNone) return;
  if (app_.MainForm() == this)
    app_.Terminate();
  else
    Hide();
}

TextCache& Form::Texts() { return app_.Texts(); }

void Form::InvalidateRect(const Rect& rect) {
  if (!native_) return;
  compositor_.Invalidate(rect.Intersect({0, 0, client_.width, client_.height}));
}

void Form::UpdateFrame() {
  if (!native_ || !visible_ || native_->Handle() == 0) return;
  compositor_.UpdateFrame(*native_, client_);
}

void Form::SetFocusedButton(ButtonBase* button) {
  if (button == focused_) return;
  if (focused_) InvalidateRect(focused_->BoundsRect());
  focused_ = button;
  FocusCueChanged();
  if (focused_) InvalidateRect(focused_->BoundsRect());
}

void Form::FocusCueChanged() { compositor_.SetFocusCue(focus_cues_shown_ ? focused_ : nullptr); }

void Form::MoveFocus(bool forward) {
  std::vector<ButtonBase*> order;
  for (ButtonBase* b : buttons_)
    if (b->Visible() && b->Enabled() && b->TabStop()) order.push_back(b);
  if (order.empty()) return;
  std::stable_sort(order.begin(), order.end(),
                   [](ButtonBase* a, ButtonBase* b) { return a->TabOrder() < b->TabOrder(); });
  auto it = std::find(order.begin(), order.end(), focused_);
  const int n = static_cast<int>(order.size());
  int i;
  if (it == order.end())
    i = forward ? 0 : n - 1;
  else
    i = (static_cast<int>(it - order.begin()) + (forward ? 1 : n - 1)) % n;
  SetFocusedButton(order[static_cast<size_t>(i)]);
}

void Form::FocusFirstButton() {
  if (!focused_) MoveFocus(true);
}

void Form::ControlStateChanged(Control& control) {
  if (!control.Visible() || !control.Enabled()) {
    if (focused_ == &control) SetFocusedButton(nullptr);
    if (pressed_ == &control) pressed_ = nullptr;
  }
}

Control* Form::ControlAt(int x, int y) const {
  for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it)
    if ((*it)->Visible() && (*it)->Enabled() && (*it)->BoundsRect().Contains(x, y)) return *it;
  for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it)
    if ((*it)->Visible() && (*it)->Enabled() && (*it)->BoundsRect().Contains(x, y)) return *it;
  return nullptr;
}

void Form::ScaleForDpi(int dpi) {
  if (scaled_) return;
  scaled_ = true;
  if (dpi == design_dpi_ || dpi <= 0 || design_dpi_ <= 0) return;
  const int m = dpi, d = design_dpi_;
  font_.spec.height = MulDiv(font_.spec.height, m, d);
  SetClientSize(MulDiv(client_.width, m, d), MulDiv(client_.height, m, d));
  for (auto& c : controls_) c->ChangeScale(m, d);
}

// ---- events from the native window ----

void Form::NativeKeyDown(uint16_t key, ShiftState shift) {
  if (InputBlocked()) return;
  if (!focus_cues_shown_) {
    focus_cues_shown_ = true;
    FocusCueChanged();
    if (focused_) InvalidateRect(focused_->BoundsRect());
  }
  app_.Guard([&] {
    uint16_t k = key;
    // With key preview the form sees every key first; without it, only when
    // no button holds the focus.
    if (OnKeyDown && (key_preview_ || !focused_)) OnKeyDown(*this, k, shift);
    if (k == 0) return;
    if (k == vk::kTab && !(shift & (shift::kAlt | shift::kCtrl))) {
      MoveFocus(!(shift & shift::kShift));
    } else if ((k == vk::kSpace || k == vk::kReturn) && focused_) {
      focused_->Click();
    }
  });
  app_.UpdateFrames();
}

void Form::NativeMouseDown(MouseButton button, ShiftState shift, int x, int y) {
  if (InputBlocked()) return;
  app_.Guard([&] {
    Control* hit = ControlAt(x, y);
    if (!hit) {
      if (OnMouseDown) OnMouseDown(*this, button, shift, x, y);
      return;
    }
    if (hit->IsButton() && button == MouseButton::kLeft) {
      auto* b = static_cast<ButtonBase*>(hit);
      if (b->TabStop()) SetFocusedButton(b);
      pressed_ = b;
      b->SetPressed(true);
    }
    if (hit->OnMouseDown) hit->OnMouseDown(*hit, button, shift, x - hit->Left(), y - hit->Top());
  });
  app_.UpdateFrames();
}

void Form::NativeMouseUp(MouseButton button, ShiftState shift, int x, int y) {
  if (InputBlocked()) return;
  app_.Guard([&] {
    Control* hit = ControlAt(x, y);
    if (pressed_ && button == MouseButton::kLeft) {
      ButtonBase* b = pressed_;
      pressed_ = nullptr;
      b->SetPressed(false);
      if (hit == b) b->Click();
    }
    if (!hit) {
      if (OnMouseUp) OnMouseUp(*this, button, shift, x, y);
    } else if (hit->OnMouseUp) {
      hit->OnMouseUp(*hit, button, shift, x - hit->Left(), y - hit->Top());
    }
  });
  app_.UpdateFrames();
}

void Form::NativeMouseMove(ShiftState shift, int x, int y) {
  if (InputBlocked()) return;
  app_.Guard([&] {
    Control* hit = ControlAt(x, y);
    if (!hit) {
      if (OnMouseMove) OnMouseMove(*this, shift, x, y);
    } else if (hit->OnMouseMove) {
      hit->OnMouseMove(*hit, shift, x - hit->Left(), y - hit->Top());
    }
  });
  app_.UpdateFrames();
}

bool Form::NativeSysCommand(uint32_t command, intptr_t* result) {
  bool answered = false;
  app_.Guard([&] { answered = SysCommand(command, result); });
  app_.UpdateFrames();
  return answered;
}

void Form::NativeCloseRequest() {
  if (InputBlocked()) return;
  app_.Guard([&] { Close(); });
  app_.UpdateFrames();
}

void Form::NativeResized(int client_width, int client_height) {
  if (!native_) return;  // during creation: HandleNeeded reads the size itself
  bounds_ = native_->WindowRect();
  if (client_width == client_.width && client_height == client_.height) return;
  client_ = {client_width, client_height};
  Invalidate();
  app_.Guard([&] {
    if (OnResize) OnResize(*this);
  });
  app_.UpdateFrames();
}

void Form::NativeScaleChanged() {
  // The compositor reads the new scale and composes the frame whole.
  if (!native_) return;
  Invalidate();
  app_.UpdateFrames();
}

void Form::NativeTimer(int timer_id, int passed_over) {
  // Ids are handed out by AddTimer; any other is a bug in the backend or in us.
  if (!UI_EXPECT(timer_id >= 1 && timer_id <= static_cast<int>(timers_.size()))) return;
  Timer* timer = timers_[static_cast<size_t>(timer_id - 1)].get();
  app_.Guard([&] { timer->Tick(passed_over); });
  app_.UpdateFrames();
}

void Form::NativeFocus() { ApplyImeMode(); }

bool Form::InputBlocked() const {
  // A modal box of ours is open over this form.
  return app_.ModalForm() && app_.ModalForm() != this;
}

void Form::NativeDestroyed() {
  // The parent window took ours with it: nothing is left to show, and a main
  // form without a window ends the program.
  visible_ = false;
  if (app_.MainForm() == this) app_.Terminate();
}

}  // namespace ui
