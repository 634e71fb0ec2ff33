// tavrel-preview-host: plays the screensaver host's preview area in tests.
//   tavrel-preview-host (--client WxH | --outer WxH) [--bordered] [--hold MS] [--stay]
//                       [--report FILE] (SCR | --in-process)
// Opens a window of the given client or outer size, starts SCR with "/p <handle>",
// reports the child window that appears (relative to the host's client area),
// holds for MS milliseconds (time for a screenshot), then destroys its window and
// reports whether the screensaver ended and with what code. With --stay it never
// destroys its window, so that a test can kill this process instead.
// With --in-process the screensaver's own entry runs on this program's thread
// instead of a second process: Wine 8 gives a child window of another process
// nothing to draw on, so only this way does the preview's picture reach the
// screen under Wine (the geometry and the ending are the same either way).
// Console program: its report goes to standard output (or to FILE, for test
// drivers that cannot read a Wine console), one line per fact:
//   host <handle> outer WxH client WxH at X Y      (X Y: the client area on the screen)
//   screensaver <pid>                               (not with --in-process)
//   child X Y W H class C visible V | child none   (relative to the client area)
//   staying | destroyed in MS ms, then ended CODE after MS ms | still-running
// The screensaver's time to end is counted from the moment DestroyWindow returns.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "screensaver/tavrel_main.h"
#include "ui/platform/win32/win32_platform.h"

namespace {

HWND g_child = nullptr;

BOOL CALLBACK FindChild(HWND hwnd, LPARAM) {
  g_child = hwnd;
  return FALSE;
}

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_ERASEBKGND) {
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(reinterpret_cast<HDC>(wp), &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return 1;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

void Pump(DWORD ms) {
  DWORD end = GetTickCount() + ms;
  while (static_cast<LONG>(end - GetTickCount()) > 0) {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
    Sleep(10);
  }
}

void ReportChild(HWND host) {
  if (g_child && IsWindow(g_child)) {
    RECT c;
    GetWindowRect(g_child, &c);
    POINT origin{0, 0};
    ClientToScreen(host, &origin);
    wchar_t cls[64] = L"";
    GetClassNameW(g_child, cls, 64);
    std::printf("child %ld %ld %ld %ld class %ls visible %d\n", c.left - origin.x, c.top - origin.y, c.right - c.left,
                c.bottom - c.top, cls, IsWindowVisible(g_child) ? 1 : 0);
  } else {
    std::printf("child none\n");
  }
  std::fflush(stdout);
}

// Without a window manager, Wine may wait up to two seconds inside
// DestroyWindow for the X window to be withdrawn; the screensaver is told at
// the end of it, so the time to its end is counted from there.
DWORD DestroyHost(HWND host) {
  const DWORD started = GetTickCount();
  DestroyWindow(host);
  const DWORD destroyed_at = GetTickCount();
  std::printf("destroyed in %lu ms\n", destroyed_at - started);
  std::fflush(stdout);
  return destroyed_at;
}

// The in-process run: the host's steps come from a thread timer that the
// screensaver's message loop dispatches.
struct InProcess {
  HWND host = nullptr;
  int hold = 0;
  DWORD started = 0;
  DWORD shown_at = 0;
  bool reported = false;
  DWORD destroyed_at = 0;
} g_in;

void CALLBACK InProcessStep(HWND, UINT, UINT_PTR id, DWORD) {
  const DWORD now = GetTickCount();
  if (!g_child) EnumChildWindows(g_in.host, FindChild, 0);
  if (!g_in.shown_at && ((g_child && IsWindowVisible(g_child)) || now - g_in.started > 10000)) g_in.shown_at = now;
  if (!g_in.shown_at || now - g_in.shown_at < 200) return;
  if (!g_in.reported) {
    ReportChild(g_in.host);
    g_in.reported = true;
  }
  if (now - g_in.shown_at < 200 + static_cast<DWORD>(g_in.hold)) return;
  KillTimer(nullptr, id);
  g_in.destroyed_at = DestroyHost(g_in.host);
}

int RunInProcess(HWND host, int hold) {
  g_in.host = host;
  g_in.hold = hold;
  g_in.started = GetTickCount();
  SetTimer(nullptr, 0, 50, InProcessStep);
  ui::Win32Platform platform;
  const int code = tavrel::RunTavrel({"タブレル.scr", "/p", std::to_string(reinterpret_cast<uintptr_t>(host))}, platform);
  if (g_in.destroyed_at)
    std::printf("ended %d after %lu ms\n", code, GetTickCount() - g_in.destroyed_at);
  else
    std::printf("ended %d before the host's window went\n", code);
  std::fflush(stdout);
  return 0;
}

bool ParseSize(const wchar_t* s, int* w, int* h) { return swscanf(s, L"%dx%d", w, h) == 2; }

int Usage() {
  std::fprintf(stderr,
               "usage: tavrel-preview-host (--client WxH | --outer WxH) [--bordered] [--hold MS] [--stay]"
               " [--report FILE] (SCR | --in-process)\n");
  return 2;
}

}  // namespace

// The entry -municode links to; no system header declares it.
int wmain(int argc, wchar_t** argv);

int wmain(int argc, wchar_t** argv) {
  int w = 152, h = 112, hold = 1500;
  bool client_size = false, bordered = false, stay = false, in_process = false;
  const wchar_t* scr = nullptr;
  for (int i = 1; i < argc; ++i) {
    std::wstring a = argv[i];
    if ((a == L"--client" || a == L"--outer") && i + 1 < argc) {
      client_size = a == L"--client";
      if (!ParseSize(argv[++i], &w, &h)) return Usage();
    } else if (a == L"--bordered") {
      bordered = true;
    } else if (a == L"--in-process") {
      in_process = true;
    } else if (a == L"--stay") {
      stay = true;
    } else if (a == L"--report" && i + 1 < argc) {
      if (!_wfreopen(argv[++i], L"w", stdout)) return Usage();
    } else if (a == L"--hold" && i + 1 < argc) {
      hold = _wtoi(argv[++i]);
    } else if (!scr && !a.starts_with(L"--")) {
      scr = argv[i];
    } else {
      return Usage();
    }
  }
  if (in_process ? (scr || stay) : !scr) return Usage();

  WNDCLASSW wc{};
  wc.lpfnWndProc = HostProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = L"TavrelPreviewHost";
  RegisterClassW(&wc);

  DWORD style = bordered ? (WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN) : (WS_POPUP | WS_CLIPCHILDREN);
  RECT r{0, 0, w, h};
  if (client_size) AdjustWindowRect(&r, style, FALSE);
  HWND host = CreateWindowExW(0, wc.lpszClassName, L"Tavrel preview host", style, 40, 40, r.right - r.left,
                              r.bottom - r.top, nullptr, nullptr, wc.hInstance, nullptr);
  ShowWindow(host, SW_SHOW);
  UpdateWindow(host);
  RECT outer, client;
  GetWindowRect(host, &outer);
  GetClientRect(host, &client);
  POINT client_origin{0, 0};
  ClientToScreen(host, &client_origin);
  std::printf("host %llu outer %ldx%ld client %ldx%ld at %ld %ld\n",
              static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(host)), outer.right - outer.left,
              outer.bottom - outer.top, client.right, client.bottom, client_origin.x, client_origin.y);
  std::fflush(stdout);
  if (in_process) return RunInProcess(host, hold);

  std::wstring cmd = L"\"" + std::wstring(scr) + L"\" /p " + std::to_wstring(reinterpret_cast<uintptr_t>(host));
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    std::printf("start-failed %lu\n", GetLastError());
    return 1;
  }
  std::printf("screensaver %lu\n", pi.dwProcessId);
  std::fflush(stdout);

  // Wait for the preview's child window to be shown: it is created hidden at
  // its designed place and sized before it shows.
  for (int i = 0; i < 200 && !(g_child && IsWindowVisible(g_child)); ++i) {
    Pump(50);
    if (!g_child) EnumChildWindows(host, FindChild, 0);
    if (WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) break;
  }
  Pump(200);
  ReportChild(host);

  Pump(static_cast<DWORD>(hold));
  if (stay) {
    std::printf("staying\n");
    std::fflush(stdout);
    for (;;) Pump(1000);
  }
  const DWORD destroyed_at = DestroyHost(host);
  DWORD waited = WaitForSingleObject(pi.hProcess, 5000);
  if (waited == WAIT_OBJECT_0) {
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    std::printf("ended %lu after %lu ms\n", code, GetTickCount() - destroyed_at);
  } else {
    std::printf("still-running\n");
    TerminateProcess(pi.hProcess, 99);
  }
  std::fflush(stdout);
  return 0;
}
