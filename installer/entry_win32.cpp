// Windows entry of TavrelSetUp.exe: the Win32 backend and the Win32 file
// system under the portable installer program.
#include <windows.h>

#include "installer/setup_main.h"
#include "installer/win32_file_system.h"
#include "ui/platform/win32/win32_platform.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  ui::Win32Platform platform;
  tavrel::Win32FileSystem fs;
  return tavrel::RunSetUp(platform, fs);
}
