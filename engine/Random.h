#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>

namespace engine {

// The one seedable random source of a scene. Draws are reproducible for a seed on every
// platform, since the mapping to ranges is our own rather than the standard library's.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed) { engine_.seed(seed); }

    // A whole number in lo..hi-1; lo when the range is empty.
    int Range(int lo, int hi);
    // A real number in lo..hi, both ends included.
    float Range(float lo, float hi);

    // Tests: the next whole-number draws return these values, in order, before the engine
    // resumes. Each scripted value must lie in the range asked for.
    void Script(std::initializer_list<int> values) { scripted_.insert(scripted_.end(), values); }
    bool scriptDone() const { return scripted_.empty(); }

private:
    std::uint64_t Below(std::uint64_t bound);

    std::mt19937_64 engine_;
    std::deque<int> scripted_;
};

}  // namespace engine
