// What POSIX backends ask of the system alike: the program's own file, the
// local time of day and a monotonic clock.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "ui/platform/file_io.h"

namespace ui::posix {

// The program's real file (links resolved), empty when the system does not say.
std::string ProgramFilePath();
// Milliseconds since local midnight.
int64_t LocalTimeOfDayMs();
// Milliseconds of a clock that never steps back.
int64_t MonotonicMs();
// The stamp of a regular file; none for anything else or nothing there.
std::optional<FileStamp> StampOf(const std::string& path);

}  // namespace ui::posix
