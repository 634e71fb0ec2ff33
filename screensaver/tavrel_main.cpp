#include "screensaver/tavrel_main.h"

#include "screensaver/command_line.h"
#include "screensaver/simulation/convert.h"
#include "ui/app/application.h"
#include "ui/app/run_time_error.h"
#include "ui/error.h"

namespace tavrel {

namespace {

// The scene window until the scene itself lands: borderless, maximized over
// the screen, maroon, and closed by any key.
class TTavrelForm : public ui::Form {
 public:
  explicit TTavrelForm(ui::Application& app) : Form(app, "TavrelForm", "TTavrelForm") {
    SetBorderStyle(ui::BorderStyle::kNone);
    SetWindowState(ui::WindowState::kMaximized);
    SetPosition(ui::FormPosition::kDesktopCenter);
    SetBounds(244, 117, 700, 550);
    SetColor(ui::clr::kMaroon);
    SetKeyPreview(true);
    OnShow = [this](ui::Component&) { App().HideApplicationWindow(); };
    OnKeyDown = [this](ui::Component&, uint16_t&, ui::ShiftState) { Close(); };
  }
};

}  // namespace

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
