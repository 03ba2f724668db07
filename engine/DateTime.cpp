/*
 * Converts civil dates to second counts and back, and reads and writes them as text. ToSeconds and
 * FromSeconds both go through a day number counted from 1970-01-01, so sums and differences of
 * dates are plain integer arithmetic. Parse takes out the day-half marker, collects the numbers
 * with the separator before each, settles the order of year, month and day, and leaves the range
 * checks to IsValid.
 */
#include "engine/DateTime.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <vector>

namespace engine {
namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the very end; January and February
    // belong to the year before.
    y -= m <= 2 ? 1 : 0;
    // An era is 400 years, or 146097 days. Subtracting 399 makes the division round down for
    // negative years: -1 falls in era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // March is month 0 here, so 1 April gives (153 * 1 + 2) / 5 + 0 = 31, the length of March.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the distance from 0000-03-01 to 1970-01-01: that date has era 4 and doe 135080,
    // and 584388 + 135080 - 719468 is 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table and must be 1..12.
    return month == 2 && IsLeap(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

enum class Meridiem { None, Am, Pm };

// Removes one day-half marker from the text and says which it was.
Meridiem TakeMeridiem(std::string& text) {
    struct Marker {
        std::string_view text;
        Meridiem meridiem;
    };
    static constexpr std::array<Marker, 8> kMarkers{{{"오전", Meridiem::Am},
                                                     {"오후", Meridiem::Pm},
                                                     {"午前", Meridiem::Am},
                                                     {"午後", Meridiem::Pm},
                                                     {"a.m.", Meridiem::Am},
                                                     {"p.m.", Meridiem::Pm},
                                                     {"am", Meridiem::Am},
                                                     {"pm", Meridiem::Pm}}};
    // Lowering works byte by byte and keeps the length, so a position found in the copy also fits
    // the original.
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Only one marker is taken; a second one stays in the text and makes Parse fail.
    for (const Marker& marker : kMarkers) {
        const auto at = lower.find(marker.text);
        if (at != std::string::npos) {
            // The space keeps digits on either side of the marker from joining into one number.
            text.replace(at, marker.text.size(), " ");
            return marker.meridiem;
        }
    }
    return Meridiem::None;
}

// The digit count is kept because four digits mark a year, which the value alone cannot show.
struct Number {
    int value = 0;
    int digits = 0;
    char separatorBefore = ' ';
};

}  // namespace

std::int64_t LocalDateTime::ToSeconds() const {
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

LocalDateTime LocalDateTime::FromSeconds(std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Division truncates toward zero, so times before 1970 need a step down: -1 second becomes day
    // -1 with 86399 left, which is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        days -= 1;
    }
    // Civil date from day count (inverse of DaysFromCivil).
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // The corrections remove the leap days before dividing: the era's last day, 146096, becomes
    // 145999 and gives year 399, not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // Months 10 and 11 counted from March are January and February, which is why the year goes up
    // by one for them.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0);

    LocalDateTime result;
    result.year = static_cast<int>(y);
    result.month = static_cast<int>(m);
    result.day = static_cast<int>(d);
    result.hour = static_cast<int>(rest / 3600);
    result.minute = static_cast<int>(rest / 60 % 60);
    result.second = static_cast<int>(rest % 60);
    return result;
}

std::string LocalDateTime::ToText() const {
    std::string text;
    FormatInto(text);
    return text;
}

void LocalDateTime::FormatInto(std::string& out) const {
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year,
                                     month, day, hour, minute, second);
    out.assign(buffer, static_cast<std::size_t>(length > 0 ? length : 0));
}

bool LocalDateTime::IsValid() const {
    // The month is checked before DaysInMonth uses it as an index.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
           minute <= 59 && second >= 0 && second <= 59;
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view input) {
    if (input.size() > 64) return std::nullopt;
    std::string text(input);
    const Meridiem meridiem = TakeMeridiem(text);

    std::vector<Number> numbers;
    // The last punctuation mark since the previous number; spaces do not clear it, so "31. 03.
    // 2026" reads like "31.03.2026".
    char separator = ' ';
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (std::isdigit(c)) {
            Number number;
            number.separatorBefore = separator;
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
                // The limit rejects run-together dates such as "20260331" and keeps the value far
                // from overflow.
                if (++number.digits > 4) return std::nullopt;
                number.value = number.value * 10 + (text[i] - '0');
                ++i;
            }
            numbers.push_back(number);
            separator = ' ';
        } else {
            if (c == '-' || c == '/' || c == '.' || c == ':') {
                separator = static_cast<char>(c);
            } else if (!std::isspace(c) && c != ',' && c != 'T') {
                return std::nullopt;
            }
            ++i;
        }
    }
    // Five numbers are a time without seconds.
    if (numbers.size() != 5 && numbers.size() != 6) return std::nullopt;
    if (numbers[3].separatorBefore == '/' || numbers[4].separatorBefore != ':') {
        return std::nullopt;
    }

    LocalDateTime result;
    // With the year last, a slash means month first unless the first number exceeds 12: "3/4/2026"
    // is 4 March, while "31/3/2026" and "3.4.2026" are read day first.
    const char dateSeparator = numbers[1].separatorBefore;
    if (numbers[0].digits == 4) {
        result.year = numbers[0].value;
        result.month = numbers[1].value;
        result.day = numbers[2].value;
    } else if (numbers[2].digits != 4) {
        return std::nullopt;
    } else if (dateSeparator == '/' && numbers[0].value <= 12) {
        result.month = numbers[0].value;  // month first, as in the United States
        result.day = numbers[1].value;
        result.year = numbers[2].value;
    } else {
        result.day = numbers[0].value;  // day first, as in most of Europe
        result.month = numbers[1].value;
        result.year = numbers[2].value;
    }
    result.hour = numbers[3].value;
    result.minute = numbers[4].value;
    result.second = numbers.size() == 6 ? numbers[5].value : 0;

    if (meridiem != Meridiem::None) {
        if (result.hour < 1 || result.hour > 12) return std::nullopt;
        // The remainder turns 12 into 0 first, so 12 AM is hour 0, 12 PM is 12 and 11 PM is 23.
        result.hour = result.hour % 12 + (meridiem == Meridiem::Pm ? 12 : 0);
    }
    // Catches what the steps above let through, such as 30 February or minute 75.
    if (!result.IsValid()) return std::nullopt;
    return result;
}

}  // namespace engine
