// X key events in the widget layer's vocabulary: Windows virtual-key numbers
// and the modifier bit set.
#include <X11/Xutil.h>

#include "ui/platform/posix/keysym_keys.h"
#include "ui/platform/x11/x11_internal.h"

namespace ui {

uint16_t VirtualKeyOf(XKeyEvent& event) {
  // Index 0: the key's unshifted keysym, whatever the modifiers.
  return VirtualKeyOfKeysym(static_cast<uint32_t>(XLookupKeysym(&event, 0)));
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
