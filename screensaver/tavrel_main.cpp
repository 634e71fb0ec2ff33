#include "screensaver/tavrel_main.h"

#include "screensaver/command_line.h"
#include "screensaver/scene/tavrel_form.h"
#include "screensaver/simulation/convert.h"
#include "ui/app/application.h"
#include "ui/app/run_time_error.h"
#include "ui/error.h"

namespace tavrel {

int RunTavrel(const std::vector<std::string>& args, ui::Platform& platform) {
  ui::Application app(platform);
  try {
    app.SetTitle("タブレル");
    const StartMode mode = ModeFromSwitch(ArgumentAt(args, 1));
    if (mode == StartMode::kScene) app.CreateForm<TTavrelForm>();
    if (mode == StartMode::kPreview) {
      app.HideApplicationWindow();
      StrToInt(ArgumentAt(args, 2));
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
