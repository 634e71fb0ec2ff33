// The scene's data folder root: the folder that holds the running program file,
// with exactly one path separator at its end, ready for "TavrelData\..." to be
// put behind it.
#pragma once
#include <string>
#include <string_view>

namespace tavrel {

// Cuts the path after its last separator ("\" or "/") or drive colon, drops a
// trailing separator unless it follows a drive colon or another separator,
// then adds "\" unless the result already ends in a separator:
// "C:\WINDOWS\タブレル.scr" gives "C:\WINDOWS\", "C:\x.scr" gives "C:\".
std::string DataDirFromProgramPath(std::string_view program_path);

}  // namespace tavrel
