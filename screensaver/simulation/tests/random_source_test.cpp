// The seeded generator: in range, reproducible, and even over small ranges.
#include <gtest/gtest.h>

#include "screensaver/simulation/random_source.h"

namespace tavrel {
namespace {

TEST(Pcg32Random, ASeedReplaysItsDraws) {
  Pcg32Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int32_t x = a.Random(1000);
    EXPECT_EQ(x, b.Random(1000));
    differs |= x != c.Random(1000);
  }
  EXPECT_TRUE(differs);
}

TEST(Pcg32Random, DrawsAreEvenOverEveryRangeTheSimulationUses) {
  Pcg32Random random(2024);
  for (int32_t n : {1, 2, 4, 6, 11}) {
    SCOPED_TRACE(n);
    const int draws = 60000 * n;
    std::vector<int> counts(static_cast<size_t>(n));
    for (int i = 0; i < draws; ++i) {
      const int32_t x = random.Random(n);
      ASSERT_GE(x, 0);
      ASSERT_LT(x, n);
      ++counts[static_cast<size_t>(x)];
    }
    // Chi-square against the uniform law; 40 is far beyond the 0.999
    // quantile for up to 10 degrees of freedom (29.6).
    double chi2 = 0;
    for (int count : counts) chi2 += (count - 60000.0) * (count - 60000.0) / 60000.0;
    EXPECT_LT(chi2, 40.0);
  }
}

}  // namespace
}  // namespace tavrel
