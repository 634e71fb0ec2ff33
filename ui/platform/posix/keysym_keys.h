// Keysyms in the widget layer's vocabulary. X11 and xkbcommon (Wayland) name
// keys by the same keysym numbers, so both backends turn them into Windows
// virtual-key numbers through this one table.
#pragma once
#include <cstdint>

namespace ui {

// The virtual-key number of a keysym as the key's first level gives it (the
// unshifted one: "a", not "A"). Never 0: a key without a number of its own
// still ends what ends on a key.
uint16_t VirtualKeyOfKeysym(uint32_t keysym);

}  // namespace ui
