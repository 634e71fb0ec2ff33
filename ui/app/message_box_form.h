// A message box drawn by the widget layer itself, for systems without one of
// their own (X11): a small framed form centred on the screen with the stop
// icon, the text and an OK button. Enter, Space, Escape, the button or the
// close box dismiss it.
#pragma once
#include <string>

#include "ui/platform/platform.h"
#include "ui/widgets/form.h"

namespace ui {

class MessageBoxForm : public Form {
 public:
  MessageBoxForm(Application& app, const std::string& text, const std::string& caption, MessageBoxIcon icon);
};

}  // namespace ui
