#include "installer/setup_main.h"

#include <exception>

#include "installer/setup_form.h"
#include "ui/app/application.h"
#include "ui/app/run_time_error.h"

namespace tavrel {

int RunSetUp(ui::Platform& platform, FileSystem& fs) {
  ui::Application app(platform);
  int exit_code = 0;
  try {
    app.SetTitle(kInstallerTitle);
    Form1 = app.CreateForm<TForm1>(fs);
    app.Run();
  } catch (const std::exception& e) {
    // Only the making of the window can fail here: handlers run under the
    // application's guard.
    exit_code = ui::ReportRunTimeError(platform, ui::ErrorClassName(e), e.what());
  }
  Form1 = nullptr;
  return exit_code;
}

}  // namespace tavrel
