/*
 * Generates the PCG32 sequence and scales it to a range. Random may take more than one Next per
 * call, so the number of draws depends on the values.
 */
#include "screensaver/simulation/random_source.h"

namespace tavrel {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;
}  // namespace

// The first step moves the state off zero, the second mixes in the seed before any output is used.
Pcg32Random::Pcg32Random(uint64_t seed) {
  Next();
  state_ += seed;
  Next();
}

uint32_t Pcg32Random::Next() {
  uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  // The mask keeps the shift below 32 when rot is 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int32_t Pcg32Random::Random(int32_t n) {
  // Lemire's multiply-and-reject: the rejected low range makes every result
  // equally likely.
  uint32_t bound = static_cast<uint32_t>(n);
  uint64_t m = uint64_t{Next()} * bound;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < bound) {
    // This is 2^32 mod bound: for 6 it is 4, so low values 0 to 3 are drawn again.
    uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
      m = uint64_t{Next()} * bound;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int32_t>(m >> 32);
}

}  // namespace tavrel
