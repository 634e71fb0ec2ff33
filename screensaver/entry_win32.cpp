// Windows entry of タブレル.scr (first, stand-alone version: a maroon window
// for "/s", the handle check for "/p"). The widget layer takes this over.
#include <windows.h>

#include <cstdio>
#include <string>

#include "screensaver/command_line.h"
#include "screensaver/simulation/convert.h"

namespace {

std::string ToUtf8(const wchar_t* w) {
  int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
  std::string s(n > 0 ? n - 1 : 0, '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, w, -1, s.data(), n, nullptr, nullptr);
  return s;
}

std::wstring ToWide(const std::string& s) {
  int n = MultiByteToWideChar(CP_UTF8, 0, s.c_str(), -1, nullptr, 0);
  std::wstring w(n > 0 ? n - 1 : 0, L'\0');
  if (n > 1) MultiByteToWideChar(CP_UTF8, 0, s.c_str(), -1, w.data(), n);
  return w;
}

LRESULT CALLBACK SceneProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

int RunScene(HINSTANCE instance) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = SceneProc;
  wc.hInstance = instance;
  wc.hbrBackground = CreateSolidBrush(RGB(128, 0, 0));
  wc.lpszClassName = L"TTavrelForm";
  RegisterClassW(&wc);
  HWND hwnd = CreateWindowExW(WS_EX_TOPMOST, L"TTavrelForm", L"", WS_POPUP | WS_VISIBLE, 0, 0,
                              GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                              nullptr, nullptr, instance, nullptr);
  SetForegroundWindow(hwnd);
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  auto args = tavrel::SplitCommandLine(ToUtf8(GetCommandLineW()));
  switch (tavrel::ModeFromSwitch(tavrel::ArgumentAt(args, 1))) {
    case tavrel::StartMode::kScene:
      return RunScene(instance);
    case tavrel::StartMode::kPreview:
      try {
        tavrel::StrToInt(tavrel::ArgumentAt(args, 2));
      } catch (const tavrel::ConvertError& e) {
        std::string text = "例外 EConvertError。\n" + std::string(e.what()) + ".";
        MessageBoxW(nullptr, ToWide(text).c_str(), L"アプリケーション エラー", MB_OK | MB_ICONERROR | MB_TASKMODAL);
        return 1;
      }
      return 0;
    case tavrel::StartMode::kNone:
      return 0;
  }
  return 0;
}
