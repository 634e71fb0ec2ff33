#include "screensaver/tavrel_main.h"

#include "screensaver/command_line.h"
#include "screensaver/run.h"
#include "screensaver/simulation/convert.h"
#include "ui/app/run_time_error.h"

namespace tavrel {

int RunTavrel(const std::vector<std::string>& args, ui::Platform& platform) {
  const StartMode mode = ModeFromSwitch(ArgumentAt(args, 1));
  if (mode == StartMode::kScene) return RunScene(platform, SceneOptions{});
  if (mode == StartMode::kPreview) {
    PreviewRun run;
    try {
      run.PrvParent = StrToInt(ArgumentAt(args, 2));
    } catch (const ConvertError& e) {
      return ui::ReportRunTimeError(platform, ConvertError::kClassName, e.what());
    }
    return RunPreview(platform, run);
  }
  return 0;  // any other start makes no window
}

}  // namespace tavrel
