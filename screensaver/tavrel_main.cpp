#include "screensaver/tavrel_main.h"

#include "screensaver/command_line.h"
#include "screensaver/preview_form.h"
#include "screensaver/tavrel_form.h"
#include "screensaver/simulation/convert.h"
#include "ui/app/application.h"
#include "ui/app/run_time_error.h"
#include "ui/error.h"

namespace tavrel {

int RunTavrel(const std::vector<std::string>& args, ui::Platform& platform) {
  // A fresh start, also when a test runs the entry more than once; the form
  // pointer goes with the application that owns the form.
  PrvParent = 0;
  PrvRect = {};
  PrvForm = nullptr;
  struct ForgetPreviewForm {
    ~ForgetPreviewForm() { PrvForm = nullptr; }
  } forget_preview_form;
  ui::Application app(platform);
  try {
    app.SetTitle("タブレル");
    const StartMode mode = ModeFromSwitch(ArgumentAt(args, 1));
    if (mode == StartMode::kScene) app.CreateForm<TTavrelForm>();
    if (mode == StartMode::kPreview) {
      app.HideApplicationWindow();
      PrvParent = StrToInt(ArgumentAt(args, 2));
      platform.ShowWindow(HandleFromInt32(PrvParent));
      if (!platform.GetWindowRect(HandleFromInt32(PrvParent), &PrvRect)) PrvRect = {};
      PrvForm = app.CreateForm<TPrvForm>();
      PrvForm->SetBounds(0, 0, PrvRect.right - PrvRect.left, PrvRect.bottom - PrvRect.top);
    }
    app.Run();
  } catch (const ConvertError& e) {
    return ui::ReportRunTimeError(platform, ConvertError::kClassName, e.what());
  } catch (const std::exception& e) {
    return ui::ReportRunTimeError(platform, ui::ErrorClassName(e), e.what());
  }
  return 0;
}

}  // namespace tavrel
