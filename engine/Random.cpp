/*
 * Maps raw 64-bit engine output to ranges; the integer draw takes scripted values first, while the
 * float draw goes straight to the engine.
 */
#include "engine/Random.h"

#include <stdexcept>
#include <string>

namespace engine {

// The limit is a multiple of bound: for 6 it is 2^64 - 4, so the top 4 values are redrawn. bound
// must not be zero.
std::uint64_t Random::Below(std::uint64_t bound) {
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t value = engine_();
    while (value >= limit) value = engine_();
    return value % bound;
}

int Random::Range(int lo, int hi) {
    if (!scripted_.empty()) {
        const int value = scripted_.front();
        scripted_.pop_front();
        if (value < lo || (hi > lo && value >= hi)) {
            throw std::logic_error("scripted random value " + std::to_string(value) + " outside [" +
                                   std::to_string(lo) + ", " + std::to_string(hi) + ")");
        }
        return value;
    }
    // An empty range uses up no engine draw.
    if (hi <= lo) return lo;
    // Widened first, since hi - lo can overflow int: -2000000000 to 2000000000 spans 4000000000.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    return static_cast<int>(lo + static_cast<std::int64_t>(Below(span)));
}

float Random::Range(float lo, float hi) {
    // 24 random bits over 2^24 - 1 reach both ends exactly.
    constexpr double kSteps = 16777215.0;
    const double unit = static_cast<double>(engine_() >> 40) / kSteps;
    const auto low = static_cast<double>(lo);
    return static_cast<float>(low + (static_cast<double>(hi) - low) * unit);
}

}  // namespace engine
