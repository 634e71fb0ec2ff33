#include "screensaver/program_icon.h"

#include <span>

extern "C" {
extern const unsigned char tavrel_icon_ico[];
extern const unsigned long tavrel_icon_ico_size;
}

namespace tavrel {

std::vector<ui::IconPicture> ProgramIcon() {
  return ui::DecodeIco(std::span<const uint8_t>(tavrel_icon_ico, tavrel_icon_ico_size));
}

}  // namespace tavrel
