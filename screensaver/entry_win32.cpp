// Windows entry of タブレル.scr: builds the Win32 backend and runs the portable
// entry on the process's command line.
#include <windows.h>

#include "screensaver/command_line.h"
#include "screensaver/tavrel_main.h"
#include "ui/platform/win32/wide_text.h"
#include "ui/platform/win32/win32_platform.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  ui::Win32Platform platform;
  return tavrel::RunTavrel(tavrel::SplitCommandLine(ui::win32::ToUtf8(GetCommandLineW())), platform);
}
