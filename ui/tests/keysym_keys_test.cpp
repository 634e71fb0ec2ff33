// Keysyms to the widget layer's virtual-key numbers: the one table X11 and
// Wayland (xkbcommon) keys both go through.
#include <gtest/gtest.h>

#include "ui/platform/input.h"
#include "ui/platform/posix/keysym_keys.h"

namespace ui {
namespace {

struct KeyCase {
  const char* name;
  uint32_t keysym;
  uint16_t key;
};

const KeyCase kKeys[] = {
    {"a", 0x61, 'A'},          {"z", 0x7a, 'Z'},
    {"digit_0", 0x30, '0'},    {"digit_9", 0x39, '9'},
    {"F1", 0xffbe, 0x70},      {"F24", 0xffd5, 0x87},
    {"BackSpace", 0xff08, vk::kBack},
    {"Tab", 0xff09, vk::kTab}, {"ISO_Left_Tab", 0xfe20, vk::kTab},
    {"Return", 0xff0d, vk::kReturn}, {"KP_Enter", 0xff8d, vk::kReturn},
    {"Shift_L", 0xffe1, vk::kShift}, {"Shift_R", 0xffe2, vk::kShift},
    {"Control_L", 0xffe3, vk::kControl}, {"Alt_L", 0xffe9, vk::kMenu},
    {"Meta_R", 0xffe8, vk::kMenu},   {"Escape", 0xff1b, vk::kEscape},
    {"space", 0x20, vk::kSpace},     {"Left", 0xff51, vk::kLeft},
    {"Down", 0xff54, vk::kDown},
    // Keys without a number of their own are still keys, never "no key".
    {"A_shifted", 0x41, 0xE5},       {"Super_L", 0xffeb, 0xE5},
    {"NoSymbol", 0, 0xE5},
};

class KeysymKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(KeysymKeys, GiveTheirVirtualKey) {
  EXPECT_EQ(VirtualKeyOfKeysym(GetParam().keysym), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(Keysyms, KeysymKeys, testing::ValuesIn(kKeys),
                         [](const testing::TestParamInfo<KeyCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace ui
