#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A whole-second span, split the way the game's day rules read it: every part is truncated
// toward zero, so a negative span has negative parts.
struct TimeSpan {
    std::int64_t totalSeconds = 0;

    std::int64_t Days() const { return totalSeconds / 86400; }
    std::int64_t Hours() const { return (totalSeconds / 3600) % 24; }
    std::int64_t Minutes() const { return (totalSeconds / 60) % 60; }
    std::int64_t Seconds() const { return totalSeconds % 60; }
};

// A civil date and time on the device's local clock, to the second.
struct LocalDateTime {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;

    // Seconds since 1970-01-01 00:00:00 on the same civil calendar (no time zone involved).
    std::int64_t ToSeconds() const;
    static LocalDateTime FromSeconds(std::int64_t seconds);
    LocalDateTime AddSeconds(std::int64_t seconds) const {
        return FromSeconds(ToSeconds() + seconds);
    }

    friend TimeSpan operator-(const LocalDateTime& a, const LocalDateTime& b) {
        return {a.ToSeconds() - b.ToSeconds()};
    }

    // The form the game writes: "2026-03-31 23:00:00".
    std::string ToText() const;
    // The same text written into an existing string, reusing its storage.
    void FormatInto(std::string& out) const;
    // Reads the forms other devices write too: "2026-03-31 23:00:00", "2026/03/31 23:00:00",
    // "3/31/2026 11:00:00 PM", "31.03.2026 23:00:00" and "2026-03-31 오후 11:00:00".
    // Anything else, or an impossible date, gives nothing.
    static std::optional<LocalDateTime> Parse(std::string_view text);
    bool IsValid() const;
};

}  // namespace engine
