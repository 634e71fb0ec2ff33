// What POSIX backends ask of the system alike: the program's own file, the
// local time of day and a monotonic clock.
#pragma once
#include <cstdint>
#include <string>

namespace ui::posix {

// The program's real file (links resolved), empty when the system does not say.
std::string ProgramFilePath();
// Milliseconds since local midnight.
int64_t LocalTimeOfDayMs();
// Milliseconds of a clock that never steps back.
int64_t MonotonicMs();
// A message box told on stderr instead, as "program: caption: text", where
// there is no application to draw one (an error before any window).
void TellMessageOnStderr(const std::string& caption, const std::string& text);

}  // namespace ui::posix
