// The Windows command line of the screensaver on the widget layer, shared by
// the Windows entry, the preview host tool and the tests: the first argument
// picks the scene ("/s", "/S"), the preview ("/p", "/P") or nothing; the
// return value is the exit code.
#pragma once
#include <string>
#include <vector>

#include "ui/platform/platform.h"

namespace tavrel {

// args[0] is the program's own name, as the run time splits the command line.
int RunTavrel(const std::vector<std::string>& args, ui::Platform& platform);

}  // namespace tavrel
