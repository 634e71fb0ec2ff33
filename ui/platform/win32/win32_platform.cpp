#include "ui/platform/win32/win32_platform.h"

#include <windows.h>

#include "ui/platform/win32/wide_text.h"
#include "ui/platform/win32/win32_window.h"

namespace ui {

using win32::ToAnsi;
using win32::ToUtf8;
using win32::ToWide;

namespace {

HWND AsHwnd(NativeHandle h) { return reinterpret_cast<HWND>(h); }

// The application window carries the taskbar entry for the forms it owns, so
// minimising and restoring act on it: minimised, the forms hide with it;
// restored (a click on its taskbar button), they come back and the form is
// activated at once.
void MinimizeApplication(HWND app) {
  ShowOwnedPopups(app, FALSE);
  ::ShowWindow(app, SW_MINIMIZE);
}

// Whether the application window owns w, directly or through its owners (a
// message box owned by the form). By the owner chain: a form with a caption has
// no parent, so GetAncestor's root owner stops at the form itself.
bool OwnedBy(HWND w, HWND app) {
  for (HWND owner = GetWindow(w, GW_OWNER); owner; owner = GetWindow(owner, GW_OWNER))
    if (owner == app) return true;
  return false;
}

// The topmost window of ours that takes input: the form, or a message box in
// front of it. Found by z-order rather than as the last active popup, which
// the system sets to the application window itself once that was activated.
void ActivateTopForm(HWND app) {
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (!OwnedBy(w, app)) continue;
    if (!IsWindowVisible(w) || !IsWindowEnabled(w)) continue;
    if (IsIconic(w)) ::ShowWindow(w, SW_RESTORE);
    SetForegroundWindow(w);
    SetFocus(w);
    return;
  }
}

void RestoreApplication(HWND app) {
  // Restored without taking the activation, which goes to the form.
  ::ShowWindow(app, SW_SHOWNOACTIVATE);
  ShowOwnedPopups(app, TRUE);
  ActivateTopForm(app);
}

LRESULT CALLBACK ApplicationProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CLOSE:  // closing the taskbar entry is not a way out
      return 0;
    case WM_SYSCOMMAND:
      switch (wp & 0xFFF0) {
        case SC_MINIMIZE:
          MinimizeApplication(hwnd);
          return 0;
        case SC_RESTORE:
          if (!IsIconic(hwnd)) break;
          RestoreApplication(hwnd);
          return 0;
      }
      break;
    case WM_SETFOCUS:
      // The taskbar activated the zero-size entry window; the user means the form.
      if (!IsIconic(hwnd)) ActivateTopForm(hwnd);
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

Win32Platform::Win32Platform() = default;

Win32Platform::~Win32Platform() {
  if (app_window_) DestroyWindow(AsHwnd(app_window_));
}

NativeHandle Win32Platform::ApplicationWindow() {
  if (app_window_) return app_window_;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = ApplicationProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, L"MAINICON");
  wc.lpszClassName = L"TApplication";
  RegisterClassExW(&wc);
  // A zero-size window at the screen's centre: it shows only as the taskbar
  // entry, titled with the application title.
  HWND hwnd = CreateWindowExW(0, L"TApplication", ToWide(title_).c_str(),
                              WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                              GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                              nullptr, nullptr, instance, nullptr);
  app_window_ = reinterpret_cast<NativeHandle>(hwnd);
  return app_window_;
}

ScreenInfo Win32Platform::Screen() {
  ScreenInfo s;
  s.width = GetSystemMetrics(SM_CXSCREEN);
  s.height = GetSystemMetrics(SM_CYSCREEN);
  HDC dc = GetDC(nullptr);
  s.dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  return s;
}

Size Win32Platform::OuterSizeFor(const CreateParams& params, Size client) {
  RECT r{0, 0, client.width, client.height};
  AdjustWindowRectEx(&r, params.style, FALSE, params.ex_style);
  return {r.right - r.left, r.bottom - r.top};
}

std::unique_ptr<NativeWindow> Win32Platform::CreateNativeWindow(const CreateParams& params,
                                                                WindowEvents& events) {
  HWND owner = (params.style & ws::kChild) ? nullptr : AsHwnd(ApplicationWindow());
  return win32::CreateFormWindow(params, events, owner);
}

void Win32Platform::RunMessageLoop() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void Win32Platform::PostQuit() { PostQuitMessage(0); }

void Win32Platform::ShowMessageBox(NativeHandle owner, const std::string& text,
                               const std::string& caption, MessageBoxIcon icon) {
  UINT flags = MB_OK;
  if (icon == MessageBoxIcon::kStop) flags |= MB_ICONSTOP;
  if (!owner) flags |= MB_TASKMODAL;
  MessageBoxW(AsHwnd(owner), ToWide(text).c_str(), ToWide(caption).c_str(), flags);
}

int Win32Platform::ShowCursor(bool show) { return ::ShowCursor(show ? TRUE : FALSE); }

void Win32Platform::SetApplicationTitle(const std::string& title) {
  title_ = title;
  if (app_window_) SetWindowTextW(AsHwnd(app_window_), ToWide(title).c_str());
}

void Win32Platform::ShowApplicationWindow(bool visible) {
  if (!visible && !app_window_) return;  // never made, nothing to hide
  ::ShowWindow(AsHwnd(ApplicationWindow()), visible ? SW_SHOWNOACTIVATE : SW_HIDE);
}

std::string Win32Platform::ProgramFilePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  return ToUtf8(path);
}

int64_t Win32Platform::TimeOfDayMs() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return ((static_cast<int64_t>(t.wHour) * 60 + t.wMinute) * 60 + t.wSecond) * 1000 + t.wMilliseconds;
}

std::string Win32Platform::LongTimeText() {
  wchar_t buffer[128];
  const int n = GetTimeFormatW(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, buffer, 128);
  return n > 1 ? ToAnsi(std::wstring(buffer, static_cast<size_t>(n - 1))) : std::string();
}

bool Win32Platform::ShowWindow(NativeHandle window) {
  return ::ShowWindow(AsHwnd(window), SW_SHOW) != 0;
}

bool Win32Platform::GetWindowRect(NativeHandle window, Rect* rect) {
  RECT r{};
  if (!::GetWindowRect(AsHwnd(window), &r)) return false;
  *rect = {r.left, r.top, r.right, r.bottom};
  return true;
}

bool Win32Platform::IsWindow(NativeHandle window) { return ::IsWindow(AsHwnd(window)) != 0; }

TextRasterizer& Win32Platform::Text() {
  if (!text_) text_ = CreateGdiRasterizer();
  return *text_;
}

}  // namespace ui
