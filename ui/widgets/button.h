// Push buttons: the bitmap button (BitBtn) and the plain push button (Button)
// look and behave alike here: a classic raised 3D face with the caption
// centred (engraved grey when disabled), stacked above every drawn widget, and
// the keyboard focus as push buttons take it: Tab moves it in tab order, Space
// or Enter presses the focused one, a click focuses and presses.
#pragma once
#include <optional>
#include <string>

#include "ui/compositor/text_cache.h"
#include "ui/widgets/control.h"

namespace ui {

class ButtonBase : public Control {
 public:
  ButtonBase(Form& form, std::string name);

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  int TabOrder() const { return tab_order_; }
  void SetTabOrder(int tab_order) { tab_order_ = tab_order; }
  bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool tab_stop) { tab_stop_ = tab_stop; }
  bool Focused() const;
  void SetFocus();
  // Runs OnClick when the button is visible and enabled.
  void Click();

  bool IsButton() const override { return true; }
  void Paint(const Canvas& canvas, const Rect& clip) override;

  NotifyEvent OnClick;

  // The pressed look while the left button is held over it.
  void SetPressed(bool pressed);

 protected:
  void FontChanged() override;

 private:
  std::string caption_;
  int tab_order_;
  bool tab_stop_ = true;
  bool pressed_ = false;
  std::optional<TextLayout> layout_;
  ScaledText scaled_;  // layout_ as drawn at a scale other than 1
};

class BitBtn : public ButtonBase {
 public:
  BitBtn(Form& form, std::string name) : ButtonBase(form, std::move(name)) {}
};

class Button : public ButtonBase {
 public:
  Button(Form& form, std::string name) : ButtonBase(form, std::move(name)) {}
};

}  // namespace ui
