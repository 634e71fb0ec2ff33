// The simulation's one source of randomness: the starting floor and every
// draw of the arrivals come from it, in a fixed order, so a seed replays a
// whole run.
#pragma once
#include <cstdint>

namespace tavrel {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniform integer 0..n-1; n is at least 1.
  virtual int32_t Random(int32_t n) = 0;
};

// PCG32 (XSH RR) with unbiased bounded draws; deterministic for a seed on
// every platform.
class Pcg32Random final : public RandomSource {
 public:
  explicit Pcg32Random(uint64_t seed);
  int32_t Random(int32_t n) override;
  uint32_t Next();

 private:
  uint64_t state_ = 0;
};

}  // namespace tavrel
