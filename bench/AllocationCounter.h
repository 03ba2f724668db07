#pragma once

#include <cstdint>

namespace icefish::bench {

// Counts the heap allocations of the whole program: this binary replaces the global operator
// new with one that counts, so a benchmark can tell allocations per iteration. Allocations made
// with malloc by C libraries are not seen.
class AllocationCounter {
  public:
    // Allocations so far, on every thread.
    static std::uint64_t Count();
};

}  // namespace icefish::bench
