// The program's icon on the desktops that ask a program for it (X11's
// _NET_WM_ICON): the same artwork the Windows program carries as its
// resource, built into the Linux program.
#pragma once
#include <vector>

#include "ui/picture/icon_picture.h"

namespace tavrel {

// Every size the icon holds (48 × 48 today).
std::vector<ui::IconPicture> ProgramIcon();

}  // namespace tavrel
