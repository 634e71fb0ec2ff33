// X key events in the widget layer's vocabulary: Windows virtual-key numbers
// and the modifier bit set.
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "ui/platform/x11/x11_internal.h"

namespace ui {

uint16_t VirtualKeyOf(XKeyEvent& event) {
  const KeySym sym = XLookupKeysym(&event, 0);
  if (sym >= XK_a && sym <= XK_z) return static_cast<uint16_t>('A' + (sym - XK_a));
  if (sym >= XK_0 && sym <= XK_9) return static_cast<uint16_t>('0' + (sym - XK_0));
  if (sym >= XK_F1 && sym <= XK_F24) return static_cast<uint16_t>(0x70 + (sym - XK_F1));
  switch (sym) {
    case XK_BackSpace: return vk::kBack;
    case XK_Tab:
    case XK_ISO_Left_Tab: return vk::kTab;
    case XK_Return:
    case XK_KP_Enter: return vk::kReturn;
    case XK_Shift_L:
    case XK_Shift_R: return vk::kShift;
    case XK_Control_L:
    case XK_Control_R: return vk::kControl;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R: return vk::kMenu;
    case XK_Escape: return vk::kEscape;
    case XK_space: return vk::kSpace;
    case XK_Left: return vk::kLeft;
    case XK_Up: return vk::kUp;
    case XK_Right: return vk::kRight;
    case XK_Down: return vk::kDown;
    default:
      // A key without a Windows number of ours is still a key: it goes on as
      // 0xE5, the number Windows gives a key an input method has taken
      // (VK_PROCESSKEY), which no widget acts on, and never as 0, which means
      // "no key" to a handler.
      return 0xE5;
  }
}

ShiftState ShiftStateOf(unsigned int x_state) {
  ShiftState s = 0;
  if (x_state & ShiftMask) s |= shift::kShift;
  if (x_state & ControlMask) s |= shift::kCtrl;
  if (x_state & Mod1Mask) s |= shift::kAlt;
  if (x_state & Button1Mask) s |= shift::kLeft;
  if (x_state & Button2Mask) s |= shift::kMiddle;
  if (x_state & Button3Mask) s |= shift::kRight;
  return s;
}

}  // namespace ui
