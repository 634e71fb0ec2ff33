#include "ui/platform/win32/win32_window.h"

#include <imm.h>
#include <windowsx.h>

#include <set>
#include <string>

#include "ui/error.h"
#include "ui/platform/win32/wide_text.h"

namespace ui::win32 {

namespace {

ShiftState KeyShift() {
  ShiftState s = 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= shift::kShift;
  if (GetKeyState(VK_MENU) < 0) s |= shift::kAlt;
  if (GetKeyState(VK_CONTROL) < 0) s |= shift::kCtrl;
  return s;
}

ShiftState MouseShift(WPARAM wp) {
  ShiftState s = KeyShift();
  if (wp & MK_LBUTTON) s |= shift::kLeft;
  if (wp & MK_RBUTTON) s |= shift::kRight;
  if (wp & MK_MBUTTON) s |= shift::kMiddle;
  return s;
}

class FormWindow : public NativeWindow {
 public:
  explicit FormWindow(WindowEvents& events) : events_(events) {}

  ~FormWindow() override {
    if (hwnd_) {
      SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
      DestroyWindow(hwnd_);
    }
    ReleaseFramebuffer();
  }

  void Create(const CreateParams& params, HWND owner) {
    const std::wstring class_name = ToWide(params.class_name);
    static std::set<std::wstring> registered;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!registered.count(class_name)) {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.style = CS_DBLCLKS;
      wc.lpfnWndProc = &FormWindow::Proc;
      wc.hInstance = instance;
      wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
      wc.hIcon = LoadIconW(instance, L"MAINICON");
      wc.lpszClassName = class_name.c_str();
      RegisterClassExW(&wc);
      registered.insert(class_name);
    }
    child_ = (params.style & ws::kChild) != 0;
    popup_ = !child_ && (params.style & ws::kCaption) != ws::kCaption;
    HWND parent = child_ ? reinterpret_cast<HWND>(params.parent) : owner;
    const Rect& b = params.bounds;
    HWND hwnd = CreateWindowExW(params.ex_style, class_name.c_str(), ToWide(params.caption).c_str(),
                                params.style, b.left, b.top, b.Width(), b.Height(), parent, nullptr,
                                instance, this);
    if (!hwnd) {
      const DWORD code = GetLastError();
      throw Error("EOSError", SystemErrorText(code));
    }
  }

  NativeHandle Handle() const override { return reinterpret_cast<NativeHandle>(hwnd_); }

  void Show(bool maximized) override {
    if (!hwnd_) return;
    if (maximized && popup_) {
      // A borderless maximized window covers the screen. Size it so before
      // showing: Wine hands the maximize of a screen-sized window to the
      // window manager, and on a bare X server there is none to do it.
      SetWindowPos(hwnd_, nullptr, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::ShowWindow(hwnd_, child_ ? SW_SHOW : maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    if (!child_) SetForegroundWindow(hwnd_);
    if (hwnd_) UpdateWindow(hwnd_);
  }
  void Hide() override {
    if (hwnd_) ::ShowWindow(hwnd_, SW_HIDE);
  }
  void SetBounds(const Rect& r) override {
    if (hwnd_) SetWindowPos(hwnd_, nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  Rect WindowRect() const override {
    RECT r{};
    if (!hwnd_ || !::GetWindowRect(hwnd_, &r)) return {};
    if (child_) MapWindowPoints(HWND_DESKTOP, GetParent(hwnd_), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right, r.bottom};
  }
  Size ClientSize() const override {
    RECT r{};
    if (!hwnd_ || !GetClientRect(hwnd_, &r)) return {};
    return {r.right, r.bottom};
  }
  void SetCaption(const std::string& caption) override {
    if (hwnd_) SetWindowTextW(hwnd_, ToWide(caption).c_str());
  }

  Surface Framebuffer(int width, int height) override {
    if (width != fb_width_ || height != fb_height_ || !bits_) {
      ReleaseFramebuffer();
      BITMAPINFO bi{};
      bi.bmiHeader.biSize = sizeof bi.bmiHeader;
      bi.bmiHeader.biWidth = width;
      bi.bmiHeader.biHeight = -height;  // top-down rows, as the compositor writes them
      bi.bmiHeader.biPlanes = 1;
      bi.bmiHeader.biBitCount = 32;
      bi.bmiHeader.biCompression = BI_RGB;
      void* bits = nullptr;
      // A window without its framebuffer would stay blank without a word: the
      // failure is raised with the system's text and reported like any other.
      SetLastError(0);
      dib_ = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
      if (!dib_) throw Error("EOutOfResources", LastGdiErrorText());
      SetLastError(0);
      memory_dc_ = CreateCompatibleDC(nullptr);
      if (!memory_dc_) {
        const std::string text = LastGdiErrorText();
        ReleaseFramebuffer();
        throw Error("EOutOfResources", text);
      }
      old_bitmap_ = SelectObject(memory_dc_, dib_);
      bits_ = static_cast<uint32_t*>(bits);
      fb_width_ = width;
      fb_height_ = height;
    }
    return {bits_, fb_width_, fb_height_, fb_width_};
  }

  void Present(std::span<const Rect> rects) override {
    if (!hwnd_) return;
    GdiFlush();  // the compositor's writes reach the DIB before BitBlt reads it
    for (const Rect& r : rects) {
      RECT wr{r.left, r.top, r.right, r.bottom};
      InvalidateRect(hwnd_, &wr, FALSE);
    }
  }

  void SetTimer(int timer_id, int interval_ms) override {
    if (hwnd_) ::SetTimer(hwnd_, static_cast<UINT_PTR>(timer_id), static_cast<UINT>(interval_ms), nullptr);
  }
  void KillTimer(int timer_id) override {
    if (hwnd_) ::KillTimer(hwnd_, static_cast<UINT_PTR>(timer_id));
  }
  void SetInputMethodEnabled(bool enabled) override {
    if (hwnd_) ImmAssociateContextEx(hwnd_, nullptr, enabled ? IACE_DEFAULT : 0);
  }

 private:
  void ReleaseFramebuffer() {
    if (memory_dc_) {
      SelectObject(memory_dc_, old_bitmap_);
      DeleteDC(memory_dc_);
      memory_dc_ = nullptr;
    }
    if (dib_) {
      DeleteObject(dib_);
      dib_ = nullptr;
    }
    bits_ = nullptr;
    fb_width_ = fb_height_ = 0;
  }

  void Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    const RECT& r = ps.rcPaint;
    if (memory_dc_)
      BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, memory_dc_, r.left, r.top, SRCCOPY);
    EndPaint(hwnd_, &ps);
  }

  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
      case WM_KEYDOWN:
        events_.NativeKeyDown(static_cast<uint16_t>(wp), KeyShift());
        return 0;
      case WM_SYSKEYDOWN: {
        // Alt and F10 arrive here; the form sees them like any key, then the
        // system's own handling (Alt+F4) goes on.
        HWND self = hwnd_;
        events_.NativeKeyDown(static_cast<uint16_t>(wp), KeyShift());
        return ::IsWindow(self) ? DefWindowProcW(self, msg, wp, lp) : 0;
      }
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
      case WM_RBUTTONDBLCLK:
      case WM_MBUTTONDBLCLK: {
        const MouseButton b = (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK)   ? MouseButton::kLeft
                              : (msg == WM_RBUTTONDOWN || msg == WM_RBUTTONDBLCLK) ? MouseButton::kRight
                                                                                   : MouseButton::kMiddle;
        if (!child_) SetFocus(hwnd_);
        events_.NativeMouseDown(b, MouseShift(wp), GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
        return 0;
      }
      case WM_LBUTTONUP:
      case WM_RBUTTONUP:
      case WM_MBUTTONUP: {
        const MouseButton b = msg == WM_LBUTTONUP   ? MouseButton::kLeft
                              : msg == WM_RBUTTONUP ? MouseButton::kRight
                                                    : MouseButton::kMiddle;
        events_.NativeMouseUp(b, MouseShift(wp), GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
        return 0;
      }
      case WM_MOUSEMOVE:
        events_.NativeMouseMove(MouseShift(wp), GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
        return 0;
      case WM_SYSCOMMAND: {
        intptr_t result = 0;
        if (events_.NativeSysCommand(static_cast<uint32_t>(wp), &result)) return result;
        // A form owned by the application window minimises the application:
        // the taskbar entry is that window's, and only its restore brings the
        // form back (see the application window's procedure).
        if ((wp & 0xFFF0) == SC_MINIMIZE && !child_) {
          if (HWND app = GetWindow(hwnd_, GW_OWNER)) {
            SendMessageW(app, WM_SYSCOMMAND, SC_MINIMIZE, 0);
            return 0;
          }
        }
        break;
      }
      case WM_CLOSE:
        events_.NativeCloseRequest();
        return 0;
      case WM_SIZE:
        if (wp != SIZE_MINIMIZED) events_.NativeResized(LOWORD(lp), HIWORD(lp));
        return 0;
      case WM_GETMINMAXINFO:
        if (popup_) {
          // A borderless window maximizes over the whole screen, taskbar included.
          auto* info = reinterpret_cast<MINMAXINFO*>(lp);
          info->ptMaxPosition = {0, 0};
          info->ptMaxSize = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
          return 0;
        }
        break;
      case WM_TIMER:
        events_.NativeTimer(static_cast<int>(wp), 0);
        return 0;
      case WM_SETFOCUS:
        events_.NativeFocus();
        return 0;
      case WM_ERASEBKGND:
        return 1;
      case WM_PAINT:
        Paint();
        return 0;
      case WM_DESTROY:
        // Reached only when someone else destroys us (our destructor unhooks
        // first): the host took its child window with it.
        hwnd_ = nullptr;
        events_.NativeDestroyed();
        return 0;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
  }

  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
      auto* self = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
      self->hwnd_ = hwnd;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self || self->hwnd_ != hwnd) return DefWindowProcW(hwnd, msg, wp, lp);
    if (msg == WM_NCDESTROY) {
      // Still hooked, so no WM_DESTROY came first: Wine tears a child down
      // this way when the process owning its parent dies. Tell the form all
      // the same, or a main form would wait for messages that never come.
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      self->hwnd_ = nullptr;
      self->events_.NativeDestroyed();
      return DefWindowProcW(hwnd, msg, wp, lp);
    }
    return self->Handle(msg, wp, lp);
  }

  WindowEvents& events_;
  HWND hwnd_ = nullptr;
  bool child_ = false;
  bool popup_ = false;
  HBITMAP dib_ = nullptr;
  HDC memory_dc_ = nullptr;
  HGDIOBJ old_bitmap_ = nullptr;
  uint32_t* bits_ = nullptr;
  int fb_width_ = 0;
  int fb_height_ = 0;
};

}  // namespace

std::unique_ptr<NativeWindow> CreateFormWindow(const CreateParams& params, WindowEvents& events,
                                               HWND owner) {
  auto window = std::make_unique<FormWindow>(events);
  window->Create(params, owner);
  return window;
}

}  // namespace ui::win32
