// tavrel-window-probe CLASS: tells the state of the first top-level window of
// class CLASS, for the Wine tests of minimising and restoring. The exit code
// holds its flags: 1 visible, 2 minimised, 4 the foreground window; 255 when
// there is no such window.
#include <windows.h>

// The entry -municode links to; no system header declares it.
int wmain(int argc, wchar_t** argv);

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 254;
  HWND window = FindWindowW(argv[1], nullptr);
  if (!window) return 255;
  int flags = 0;
  if (IsWindowVisible(window)) flags |= 1;
  if (IsIconic(window)) flags |= 2;
  if (GetForegroundWindow() == window) flags |= 4;
  return flags;
}
