/*
 * Reads the local date and time from the system or, in fake mode, from a start reading plus the
 * game time added since.
 */
#include "engine/Clock.h"

#include <cmath>
#include <ctime>

namespace engine {

LocalDateTime Clock::Now() const {
    if (fake_) {
        // Fractions stay in fakeElapsed_, so four advances of 0.25 move the reading by one second.
        return LocalDateTime::FromSeconds(fakeStart_ +
                                          static_cast<std::int64_t>(std::floor(fakeElapsed_)));
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    LocalDateTime result;
    // std::tm counts years from 1900 and months from 0.
    result.year = local.tm_year + 1900;
    result.month = local.tm_mon + 1;
    result.day = local.tm_mday;
    result.hour = local.tm_hour;
    result.minute = local.tm_min;
    result.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // leap seconds read as :59
    return result;
}

void Clock::UseFakeTime(const LocalDateTime& start) {
    fake_ = true;
    fakeStart_ = start.ToSeconds();
    fakeElapsed_ = 0.0;
}

void Clock::Advance(double seconds) {
    if (fake_) fakeElapsed_ += seconds;
}

}  // namespace engine
