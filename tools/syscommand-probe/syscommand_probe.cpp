// tavrel-syscommand-probe CLASS COMMAND: sends WM_SYSCOMMAND with COMMAND (hex,
// e.g. F140 for SC_SCREENSAVE) to the first top-level window of class CLASS, as
// the system does to the active window before it starts a screensaver.
// Exit code: the message's result, or 255 when no such window answers.
#include <windows.h>

#include <cwchar>

// The entry -municode links to; no system header declares it.
int wmain(int argc, wchar_t** argv);

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 254;
  HWND target = nullptr;
  for (int i = 0; i < 100 && !target; ++i) {
    target = FindWindowW(argv[1], nullptr);
    if (!target) Sleep(100);
  }
  if (!target) return 255;
  const WPARAM command = std::wcstoul(argv[2], nullptr, 16);
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(target, WM_SYSCOMMAND, command, 0, SMTO_ABORTIFHUNG, 5000, &result)) return 255;
  return static_cast<int>(result & 0xFF);
}
