#include "ui/platform/posix/keysym_keys.h"

#include "ui/platform/input.h"

namespace ui {

namespace {

// The keysym numbers, as X11's keysymdef.h and xkbcommon-keysyms.h both give them.
namespace sym {
constexpr uint32_t kSpace = 0x0020, k0 = 0x0030, k9 = 0x0039, kA = 0x0061, kZ = 0x007a;
constexpr uint32_t kIsoLeftTab = 0xfe20;
constexpr uint32_t kBackSpace = 0xff08, kTab = 0xff09, kReturn = 0xff0d, kEscape = 0xff1b;
constexpr uint32_t kLeft = 0xff51, kUp = 0xff52, kRight = 0xff53, kDown = 0xff54;
constexpr uint32_t kKpEnter = 0xff8d;
constexpr uint32_t kF1 = 0xffbe, kF24 = 0xffd5;
constexpr uint32_t kShiftL = 0xffe1, kShiftR = 0xffe2, kControlL = 0xffe3, kControlR = 0xffe4;
constexpr uint32_t kMetaL = 0xffe7, kMetaR = 0xffe8, kAltL = 0xffe9, kAltR = 0xffea;
}  // namespace sym

}  // namespace

uint16_t VirtualKeyOfKeysym(uint32_t keysym) {
  if (keysym >= sym::kA && keysym <= sym::kZ) return static_cast<uint16_t>('A' + (keysym - sym::kA));
  if (keysym >= sym::k0 && keysym <= sym::k9) return static_cast<uint16_t>('0' + (keysym - sym::k0));
  if (keysym >= sym::kF1 && keysym <= sym::kF24) return static_cast<uint16_t>(0x70 + (keysym - sym::kF1));
  switch (keysym) {
    case sym::kBackSpace: return vk::kBack;
    case sym::kTab:
    case sym::kIsoLeftTab: return vk::kTab;
    case sym::kReturn:
    case sym::kKpEnter: return vk::kReturn;
    case sym::kShiftL:
    case sym::kShiftR: return vk::kShift;
    case sym::kControlL:
    case sym::kControlR: return vk::kControl;
    case sym::kAltL:
    case sym::kAltR:
    case sym::kMetaL:
    case sym::kMetaR: return vk::kMenu;
    case sym::kEscape: return vk::kEscape;
    case sym::kSpace: return vk::kSpace;
    case sym::kLeft: return vk::kLeft;
    case sym::kUp: return vk::kUp;
    case sym::kRight: return vk::kRight;
    case sym::kDown: return vk::kDown;
    default:
      // A key without a Windows number of ours is still a key: it goes on as
      // 0xE5, the number Windows gives a key an input method has taken
      // (VK_PROCESSKEY), which no widget acts on, and never as 0, which means
      // "no key" to a handler.
      return 0xE5;
  }
}

}  // namespace ui
