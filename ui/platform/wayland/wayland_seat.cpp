// The seat's keyboard and pointer: keys through the compositor's keymap
// (xkbcommon) to keysyms, and those to the widget layer's virtual-key
// numbers; pointer enter, motion and buttons in the window's buffer pixels.
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>

#include "ui/platform/posix/keysym_keys.h"
#include "ui/platform/wayland/wayland_internal.h"
#include "ui/platform/wayland/wayland_window.h"

namespace ui {

namespace {

WaylandPlatform::Impl& Of(void* data) { return *static_cast<WaylandPlatform::Impl*>(data); }

ShiftState Modifiers(const WaylandPlatform::Impl& w) {
  ShiftState s = w.buttons;
  if (!w.key_state) return s;
  auto active = [&](const char* name) {
    return xkb_state_mod_name_is_active(w.key_state, name, XKB_STATE_MODS_EFFECTIVE) > 0;
  };
  if (active(XKB_MOD_NAME_SHIFT)) s |= shift::kShift;
  if (active(XKB_MOD_NAME_CTRL)) s |= shift::kCtrl;
  if (active(XKB_MOD_NAME_ALT)) s |= shift::kAlt;
  return s;
}

// -- keyboard ---------------------------------------------------------------

void KeyboardKeymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
  auto& w = Of(data);
  if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
    close(fd);
    return;
  }
  void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);
  if (text == MAP_FAILED) return;
  xkb_keymap* keymap = xkb_keymap_new_from_string(w.xkb, static_cast<const char*>(text), XKB_KEYMAP_FORMAT_TEXT_V1,
                                                  XKB_KEYMAP_COMPILE_NO_FLAGS);
  munmap(text, size);
  if (!keymap) return;  // keeps the last sound one
  if (w.key_state) xkb_state_unref(w.key_state);
  if (w.keymap) xkb_keymap_unref(w.keymap);
  w.keymap = keymap;
  w.key_state = xkb_state_new(keymap);
}

void KeyboardEnter(void* data, wl_keyboard*, uint32_t, wl_surface* surface, wl_array*) {
  auto& w = Of(data);
  w.keyboard_focus = w.WindowOf(surface);
  if (w.keyboard_focus) w.keyboard_focus->Focused();
}

void KeyboardLeave(void* data, wl_keyboard*, uint32_t, wl_surface*) { Of(data).keyboard_focus = nullptr; }

void KeyboardKey(void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state) {
  auto& w = Of(data);
  if (state != WL_KEYBOARD_KEY_STATE_PRESSED || !w.keyboard_focus || !w.keymap) return;
  // Evdev numbers are XKB key codes less 8. The key's first level, as X11
  // reads index 0: "a" with or without Shift.
  const xkb_keycode_t code = key + 8;
  const xkb_layout_index_t layout = xkb_state_key_get_layout(w.key_state, code);
  const xkb_keysym_t* syms = nullptr;
  const int n = xkb_keymap_key_get_syms_by_level(w.keymap, code, layout == XKB_LAYOUT_INVALID ? 0 : layout, 0, &syms);
  const uint32_t sym = n > 0 ? syms[0] : XKB_KEY_NoSymbol;
  w.keyboard_focus->KeyDown(VirtualKeyOfKeysym(sym), Modifiers(w));
}

void KeyboardModifiers(void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched, uint32_t locked,
                       uint32_t group) {
  auto& w = Of(data);
  if (w.key_state) xkb_state_update_mask(w.key_state, depressed, latched, locked, 0, 0, group);
}

void KeyboardRepeat(void*, wl_keyboard*, int32_t, int32_t) {}

const wl_keyboard_listener kKeyboardListener = {KeyboardKeymap, KeyboardEnter,     KeyboardLeave,
                                                KeyboardKey,    KeyboardModifiers, KeyboardRepeat};

// -- pointer ----------------------------------------------------------------

void PointerEnter(void* data, wl_pointer*, uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
  // Entering is no move: the pointer may rest while a surface appears under
  // it, and only a move of the pointer counts as one.
  auto& w = Of(data);
  w.pointer_serial = serial;
  w.pointer_focus = w.WindowOf(surface);
  if (w.pointer_focus) w.pointer_focus->PointerEntered(wl_fixed_to_double(x), wl_fixed_to_double(y));
  w.ApplyCursor();
}

void PointerLeave(void* data, wl_pointer*, uint32_t, wl_surface*) { Of(data).pointer_focus = nullptr; }

void PointerMotion(void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
  auto& w = Of(data);
  if (w.pointer_focus) w.pointer_focus->MouseMove(Modifiers(w), wl_fixed_to_double(x), wl_fixed_to_double(y));
}

void PointerButton(void* data, wl_pointer*, uint32_t, uint32_t, uint32_t button, uint32_t state) {
  auto& w = Of(data);
  MouseButton which;
  ShiftState bit;
  switch (button) {
    case BTN_LEFT: which = MouseButton::kLeft, bit = shift::kLeft; break;
    case BTN_RIGHT: which = MouseButton::kRight, bit = shift::kRight; break;
    case BTN_MIDDLE: which = MouseButton::kMiddle, bit = shift::kMiddle; break;
    default: return;  // side buttons are not clicks of ours
  }
  const bool pressed = state == WL_POINTER_BUTTON_STATE_PRESSED;
  // The state as it was before this button changed, as X11 reports it.
  const ShiftState before = Modifiers(w);
  if (pressed)
    w.buttons |= bit;
  else
    w.buttons &= ~bit;
  if (w.pointer_focus) w.pointer_focus->MouseButton(which, pressed, before);
}

void PointerAxis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}
void PointerFrame(void*, wl_pointer*) {}
void PointerAxisSource(void*, wl_pointer*, uint32_t) {}
void PointerAxisStop(void*, wl_pointer*, uint32_t, uint32_t) {}
void PointerAxisDiscrete(void*, wl_pointer*, uint32_t, int32_t) {}

const wl_pointer_listener kPointerListener = {PointerEnter, PointerLeave,      PointerMotion,
                                              PointerButton, PointerAxis,      PointerFrame,
                                              PointerAxisSource, PointerAxisStop, PointerAxisDiscrete};

// -- seat -------------------------------------------------------------------

// The release requests came with version 3 of the seat (5 for the seat's
// own); an older compositor knows only the proxies' end.
void ReleaseKeyboard(wl_keyboard* keyboard) {
  if (wl_keyboard_get_version(keyboard) >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
    wl_keyboard_release(keyboard);
  else
    wl_keyboard_destroy(keyboard);
}

void ReleasePointer(wl_pointer* pointer) {
  if (wl_pointer_get_version(pointer) >= WL_POINTER_RELEASE_SINCE_VERSION)
    wl_pointer_release(pointer);
  else
    wl_pointer_destroy(pointer);
}

void SeatCapabilities(void* data, wl_seat* seat, uint32_t caps) {
  auto& w = Of(data);
  const bool keyboard = caps & WL_SEAT_CAPABILITY_KEYBOARD, pointer = caps & WL_SEAT_CAPABILITY_POINTER;
  if (keyboard && !w.keyboard) {
    w.keyboard = wl_seat_get_keyboard(seat);
    wl_keyboard_add_listener(w.keyboard, &kKeyboardListener, &w);
  } else if (!keyboard && w.keyboard) {
    ReleaseKeyboard(w.keyboard);
    w.keyboard = nullptr;
    w.keyboard_focus = nullptr;
  }
  if (pointer && !w.pointer) {
    w.pointer = wl_seat_get_pointer(seat);
    wl_pointer_add_listener(w.pointer, &kPointerListener, &w);
  } else if (!pointer && w.pointer) {
    ReleasePointer(w.pointer);
    w.pointer = nullptr;
    w.pointer_focus = nullptr;
  }
}

void SeatName(void*, wl_seat*, const char*) {}

const wl_seat_listener kSeatListener = {SeatCapabilities, SeatName};

}  // namespace

void BindSeat(WaylandPlatform::Impl& w, wl_seat* seat) {
  w.seat = seat;
  w.xkb = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  wl_seat_add_listener(seat, &kSeatListener, &w);
}

void ReleaseSeat(WaylandPlatform::Impl& w) {
  if (w.keyboard) ReleaseKeyboard(w.keyboard);
  if (w.pointer) ReleasePointer(w.pointer);
  if (w.seat) {
    if (wl_seat_get_version(w.seat) >= WL_SEAT_RELEASE_SINCE_VERSION)
      wl_seat_release(w.seat);
    else
      wl_seat_destroy(w.seat);
  }
  if (w.key_state) xkb_state_unref(w.key_state);
  if (w.keymap) xkb_keymap_unref(w.keymap);
  if (w.xkb) xkb_context_unref(w.xkb);
  w.keyboard = nullptr;
  w.pointer = nullptr;
  w.seat = nullptr;
  w.key_state = nullptr;
  w.keymap = nullptr;
  w.xkb = nullptr;
}

}  // namespace ui
