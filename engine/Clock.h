#pragma once

#include <cstdint>

#include "engine/DateTime.h"

namespace engine {

// The device's local clock. Tests and the command line can replace it with a fake clock that
// starts at a given reading and then advances with game time only.
class Clock {
public:
    LocalDateTime Now() const;

    void UseSystemTime() { fake_ = false; }
    void UseFakeTime(const LocalDateTime& start);
    // Jumps a fake clock to a reading (turns the fake clock on if needed).
    void Set(const LocalDateTime& reading) { UseFakeTime(reading); }
    // Game time passing; only a fake clock follows it.
    void Advance(double seconds);
    bool fake() const { return fake_; }

private:
    bool fake_ = false;
    std::int64_t fakeStart_ = 0;
    double fakeElapsed_ = 0.0;
};

}  // namespace engine
