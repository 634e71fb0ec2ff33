// The screensaver's command line: how the run time splits it into arguments,
// and which of the three lives the first argument chooses.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// Splits a whole process command line as the run time does: blanks (space,
// tab and every other control character) separate arguments, a stretch in
// double quotes belongs to one argument and loses its quotes. The program's
// own name comes first.
std::vector<std::string> SplitCommandLine(std::string_view command_line);

// The argument at index i, or empty text when there is none.
std::string ArgumentAt(const std::vector<std::string>& args, size_t i);

enum class StartMode { kNone, kScene, kPreview };

// "/s" and "/S" start the scene, "/p" and "/P" the preview; anything else,
// compared as a whole and with case, starts nothing.
StartMode ModeFromSwitch(std::string_view first_argument);

}  // namespace tavrel
