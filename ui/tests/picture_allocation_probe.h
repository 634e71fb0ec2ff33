// Watches the largest single operator-new request while it lives, so a test can
// show that a decoder refused an absurd header before allocating for it.
#pragma once
#include <cstddef>

namespace ui::test {

class LargestAllocation {
 public:
  LargestAllocation();
  ~LargestAllocation();
  LargestAllocation(const LargestAllocation&) = delete;
  LargestAllocation& operator=(const LargestAllocation&) = delete;
  size_t bytes() const;
};

}  // namespace ui::test
