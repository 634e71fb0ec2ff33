#include "screensaver/web_parameters.h"

#include <cctype>
#include <cstdlib>

namespace tavrel {

namespace {

bool AllDigits(const std::string& text) {
  for (const char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return !text.empty();
}

}  // namespace

ParsedParameter ParseSeedParameter(const std::optional<std::string>& text) {
  if (!text) return {};
  if (!AllDigits(*text) || text->size() > 18)
    return {std::nullopt, "seed=" + *text + ": not a number; the clock seeds the run"};
  return {static_cast<int64_t>(std::strtoll(text->c_str(), nullptr, 10)), {}};
}

ParsedParameter ParseClockParameter(const std::optional<std::string>& text) {
  if (!text) return {};
  const std::string& t = *text;
  const ParsedParameter bad{std::nullopt, "clock=" + t + ": not a time HH:MM:SS; the browser's clock is used"};
  const size_t first = t.find(':'), second = first == std::string::npos ? first : t.find(':', first + 1);
  if (second == std::string::npos) return bad;
  const std::string h = t.substr(0, first), m = t.substr(first + 1, second - first - 1), s = t.substr(second + 1);
  if (!AllDigits(h) || h.size() > 2 || !AllDigits(m) || m.size() != 2 || !AllDigits(s) || s.size() != 2) return bad;
  const int hours = std::atoi(h.c_str()), minutes = std::atoi(m.c_str()), seconds = std::atoi(s.c_str());
  if (hours > 23 || minutes > 59 || seconds > 59) return bad;
  return {((static_cast<int64_t>(hours) * 60 + minutes) * 60 + seconds) * 1000, {}};
}

}  // namespace tavrel
