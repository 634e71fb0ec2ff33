// The web page's URL parameters as the program reads them: seed=N (a
// repeatable run), clock=HH:MM:SS (the time of day to start at). A value that
// is not one of those is told in words and left out, as if it were not given.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace tavrel {

struct ParsedParameter {
  std::optional<int64_t> value;
  std::string error;  // empty when the value was read, or none was given
};

// seed=: decimal digits, at most 18 of them (any such number fits).
ParsedParameter ParseSeedParameter(const std::optional<std::string>& text);
// clock=: H:MM:SS or HH:MM:SS, 00:00:00 to 23:59:59; the value in ms after midnight.
ParsedParameter ParseClockParameter(const std::optional<std::string>& text);

}  // namespace tavrel
