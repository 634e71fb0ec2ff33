#include "tools/tavrel-sim/options.h"

#include <charconv>

namespace tavrel_sim {

namespace {

template <typename T>
bool ParseNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc{} && end == text.data() + text.size();
}

bool ParseSize(std::string_view text, int32_t& width, int32_t& height) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width > 0 &&
         height > 0;
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args) {
  Options options;
  bool have_seed = false;
  bool have_ticks = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--trace") {
      options.trace = true;
      continue;
    }
    if (i + 1 >= args.size()) return std::nullopt;
    const std::string& value = args[++i];
    bool ok = false;
    if (name == "--seed") {
      ok = have_seed = ParseNumber(value, options.seed);
    } else if (name == "--ticks") {
      ok = have_ticks = ParseNumber(value, options.ticks);
    } else if (name == "--scene") {
      ok = ParseNumber(value, options.scene) && options.scene >= 0 && options.scene <= 2;
    } else if (name == "--size") {
      ok = ParseSize(value, options.width, options.height);
    } else if (name == "--dpi") {
      ok = ParseNumber(value, options.dpi) && options.dpi > 0;
    }
    if (!ok) return std::nullopt;
  }
  if (!have_seed || !have_ticks) return std::nullopt;
  return options;
}

}  // namespace tavrel_sim
