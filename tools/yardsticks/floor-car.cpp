// tavrel-floor-car: the least a moving car can cost. A full-screen top-down
// 32-bit DIB section; every 100 ms a car-sized rectangle (134 x 98, the car at
// 1920 x 1080) moves by seven pixels, and only the rows it left and entered are
// redrawn into the DIB and presented with BitBlt. A key ends it.
#include <windows.h>

#include <cstdint>

namespace {

constexpr int kCarW = 134, kCarH = 98, kStep = 7;
HDC g_mem = nullptr;
uint32_t* g_bits = nullptr;
int g_w = 0, g_h = 0, g_top = 0, g_dir = kStep;
constexpr int kLeft = 711;

void Fill(int top, int height, uint32_t colour) {
  for (int y = top; y < top + height; ++y)
    for (int x = kLeft; x < kLeft + kCarW; ++x) g_bits[y * g_w + x] = colour;
}

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_TIMER: {
      int old_top = g_top;
      if (g_top + g_dir < 0 || g_top + g_dir + kCarH > g_h) g_dir = -g_dir;
      g_top += g_dir;
      // Paint the strip it left with the background and the strip it entered with the car.
      if (g_top > old_top) {
        Fill(old_top, kStep, 0x202020);
        Fill(old_top + kCarH, kStep, 0xA0FF41);
      } else {
        Fill(g_top + kCarH, kStep, 0x202020);
        Fill(g_top, kStep, 0xA0FF41);
      }
      RECT left{kLeft, old_top < g_top ? old_top : g_top + kCarH, kLeft + kCarW, 0};
      left.bottom = left.top + kStep;
      RECT entered{kLeft, old_top < g_top ? old_top + kCarH : g_top, kLeft + kCarW, 0};
      entered.bottom = entered.top + kStep;
      InvalidateRect(hwnd, &left, FALSE);
      InvalidateRect(hwnd, &entered, FALSE);
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
             ps.rcPaint.bottom - ps.rcPaint.top, g_mem, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_KEYDOWN:
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  g_w = GetSystemMetrics(SM_CXSCREEN);
  g_h = GetSystemMetrics(SM_CYSCREEN);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = g_w;
  bi.bmiHeader.biHeight = -g_h;  // top-down
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  g_bits = static_cast<uint32_t*>(bits);
  for (int i = 0; i < g_w * g_h; ++i) g_bits[i] = 0x202020;
  Fill(0, kCarH, 0xA0FF41);
  g_mem = CreateCompatibleDC(nullptr);
  SelectObject(g_mem, dib);

  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance;
  wc.lpszClassName = L"TavrelFloorCar";
  RegisterClassW(&wc);
  HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, g_w, g_h, nullptr, nullptr,
                              instance, nullptr);
  SetTimer(hwnd, 1, 100, nullptr);
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
  return 0;
}
