// tavrel-sim's command line.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavrel_sim {

struct Options {
  uint64_t seed = 0;
  uint64_t ticks = 0;
  int scene = 1;  // 1 busy, 2 quiet; 0 lets the clock run from midnight, switching every minute
  int32_t width = 1024;
  int32_t height = 768;
  int32_t dpi = 96;
  bool trace = false;
};

inline constexpr const char kUsage[] =
    "usage: tavrel-sim --seed S --ticks N [--scene 0|1|2] [--size WxH] [--dpi D] [--trace]\n";

// Empty when the arguments (without the program name) are not a valid call.
std::optional<Options> ParseOptions(const std::vector<std::string>& args);

}  // namespace tavrel_sim
