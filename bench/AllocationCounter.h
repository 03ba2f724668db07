#pragma once

#include <cstdint>

namespace icefish::bench {

// Counts the heap allocations of the whole program: this binary replaces the global operator
// new, and wraps malloc, calloc and realloc, so a benchmark can tell allocations per iteration,
// the C libraries' and the JSON writer's buffers included.
class AllocationCounter {
public:
    // Allocations so far, on every thread.
    static std::uint64_t Count();
};

}  // namespace icefish::bench
