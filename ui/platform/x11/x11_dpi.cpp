#include <cmath>
#include <cstdlib>
#include <string_view>

#include "ui/platform/x11/x11_internal.h"

namespace ui {

int DpiFromResources(const char* resources) {
  constexpr int kDefault = 96;
  if (!resources) return kDefault;
  // Lines of "name:\tvalue"; the desktop's scaling is Xft.dpi.
  std::string_view rest(resources);
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view name = line.substr(0, colon);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
    if (name != "Xft.dpi") continue;
    const std::string value(line.substr(colon + 1));
    char* parsed_end = nullptr;
    const double dpi = std::strtod(value.c_str(), &parsed_end);
    while (*parsed_end == ' ' || *parsed_end == '\t') ++parsed_end;
    // Something no screen has (or no number) leaves the default.
    if (parsed_end == value.c_str() || *parsed_end != '\0' || !(dpi >= 48 && dpi <= 480))
      return kDefault;
    return static_cast<int>(std::lround(dpi));
  }
  return kDefault;
}

}  // namespace ui
