// A form's native window on Win32: the window procedure that turns messages
// into WindowEvents, and the DIB-section framebuffer.
#pragma once
#include <windows.h>

#include <memory>

#include "ui/platform/platform.h"

namespace ui::win32 {

// Raises ui::Error with the system's text when CreateWindowExW fails.
std::unique_ptr<NativeWindow> CreateFormWindow(const CreateParams& params, WindowEvents& events,
                                               HWND owner);

}  // namespace ui::win32
