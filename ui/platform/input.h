// Keyboard and mouse vocabulary shared by the widgets and the backends. Key
// codes are the Windows virtual-key numbers, so the Win32 backend passes them
// through unchanged and the headless backend injects the same numbers.
#pragma once
#include <cstdint>

namespace ui {

namespace vk {
constexpr uint16_t kBack = 0x08;
constexpr uint16_t kTab = 0x09;
constexpr uint16_t kReturn = 0x0D;
constexpr uint16_t kShift = 0x10;
constexpr uint16_t kControl = 0x11;
constexpr uint16_t kMenu = 0x12;  // Alt
constexpr uint16_t kEscape = 0x1B;
constexpr uint16_t kSpace = 0x20;
constexpr uint16_t kLeft = 0x25;
constexpr uint16_t kUp = 0x26;
constexpr uint16_t kRight = 0x27;
constexpr uint16_t kDown = 0x28;
constexpr uint16_t kF4 = 0x73;
}  // namespace vk

// Modifier keys and mouse buttons held while an event happens (a bit set).
using ShiftState = uint32_t;
namespace shift {
constexpr ShiftState kShift = 1;
constexpr ShiftState kAlt = 2;
constexpr ShiftState kCtrl = 4;
constexpr ShiftState kLeft = 8;
constexpr ShiftState kRight = 16;
constexpr ShiftState kMiddle = 32;
}  // namespace shift

enum class MouseButton { kLeft, kRight, kMiddle };

// System commands of the window menu (the command word of WM_SYSCOMMAND).
namespace sc {
constexpr uint32_t kClose = 0xF060;
constexpr uint32_t kScreenSave = 0xF140;
constexpr uint32_t kMonitorPower = 0xF170;
}  // namespace sc

}  // namespace ui
