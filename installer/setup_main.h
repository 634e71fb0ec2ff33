// The installer's program on the widget layer, the same on every backend: the
// application title, Form1, and the message loop until Form1 closes.
#pragma once
#include "installer/install_plan.h"
#include "ui/platform/platform.h"

namespace tavrel {

// Runs the installer on `platform`, installing through `fs`; the return value
// is the exit code. The command line is not read.
int RunSetUp(ui::Platform& platform, FileSystem& fs);

}  // namespace tavrel
