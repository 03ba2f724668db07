#include "core/SaveBackups.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <string>
#include <system_error>
#include <tuple>

#include "engine/Files.h"

namespace icefish {
namespace {

constexpr std::string_view kPrefix = "playerData-";
constexpr std::string_view kSuffix = ".json";

// The digits of `text` at `at`, `count` of them, or -1.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    if (at + count > text.size()) return -1;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + count, value);
    return error == std::errc() && end == text.data() + at + count ? value : -1;
}

// When a backup's name says it was written: "20260331T210000Z" in UTC, or the local time of
// earlier versions, "20260331-230000". Returns the moment and the length of the stamp.
std::optional<std::pair<std::time_t, std::size_t>> ReadStamp(std::string_view text) {
    std::tm when{};
    when.tm_year = Digits(text, 0, 4) - 1900;
    when.tm_mon = Digits(text, 4, 2) - 1;
    when.tm_mday = Digits(text, 6, 2);
    when.tm_hour = Digits(text, 9, 2);
    when.tm_min = Digits(text, 11, 2);
    when.tm_sec = Digits(text, 13, 2);
    if (when.tm_year < 0 || when.tm_mon < 0 || when.tm_mday < 0 || when.tm_hour < 0 ||
        when.tm_min < 0 || when.tm_sec < 0) {
        return std::nullopt;
    }
    if (text[8] == 'T' && text.size() >= 16 && text[15] == 'Z') return {{::timegm(&when), 16}};
    if (text[8] != '-') return std::nullopt;
    when.tm_isdst = -1;
    return {{std::mktime(&when), 15}};
}

// What a name says, or nothing when it is not a backup's.
std::optional<std::pair<std::time_t, int>> ReadName(std::string_view name) {
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return std::nullopt;
    const std::string_view middle =
        name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    const auto stamp = ReadStamp(middle);
    if (!stamp) return std::nullopt;
    const std::string_view rest = middle.substr(stamp->second);
    int number = 1;
    if (!rest.empty()) {
        const auto [end, error] =
            std::from_chars(rest.data() + 1, rest.data() + rest.size(), number);
        if (rest[0] != '-' || error != std::errc() || end != rest.data() + rest.size()) {
            return std::nullopt;
        }
    }
    return {{stamp->first, number}};
}

// The forms a moment takes here.
enum class Form {
    Name,   // in UTC, "20260331T210000Z"
    Shown,  // in local time, "2026-03-31 23:00:00"
    Hour,   // in local time, "20260331-23": the bucket of the spread
};

std::string Format(std::time_t when, Form form) {
    std::tm parts{};
    if (form == Form::Name) {
        gmtime_r(&when, &parts);
    } else {
        localtime_r(&when, &parts);
    }
    char text[32];
    switch (form) {
        case Form::Name:
            std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
            break;
        case Form::Shown:
            std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
            break;
        case Form::Hour:
            std::strftime(text, sizeof text, "%Y%m%d-%H", &parts);
            break;
    }
    return text;
}

}  // namespace

SaveBackups::SaveBackups(std::filesystem::path dataFolder)
    : folder_(std::move(dataFolder) / "backups") {}

std::optional<std::filesystem::path> SaveBackups::Keep(std::string_view fileText, std::time_t when,
                                                       std::string* why) {
    newest_ = when;  // a failed attempt too: the next comes five minutes on, not every save
    const auto fail = [why](std::string reason) -> std::optional<std::filesystem::path> {
        if (why != nullptr) *why = std::move(reason);
        return std::nullopt;
    };
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) return fail("cannot make the folder: " + error.message());
    // A link in the folder's place would take the backups somewhere else.
    if (std::filesystem::symlink_status(folder_, error).type() !=
        std::filesystem::file_type::directory) {
        return fail(folder_.string() + " is " + engine::KindOfFile(folder_) + ", not a folder");
    }
    // Within one second the next number goes after the highest, not into a gap the pruning
    // left: a gap would sort the newest backup as the oldest. A name that anything else holds
    // is passed over.
    std::vector<Found> kept = FindAll();
    int number = 1;
    for (const Found& one : kept) {
        if (one.written == when) number = std::max(number, one.number + 1);
    }
    const std::string stamp = Format(when, Form::Name);
    std::filesystem::path path;
    for (;; ++number) {
        std::string name = std::string(kPrefix) + stamp;
        if (number > 1) name += "-" + std::to_string(number);
        path = folder_ / (name += kSuffix);
        const auto type = std::filesystem::symlink_status(path, error).type();
        if (type == std::filesystem::file_type::not_found) break;
        if (type == std::filesystem::file_type::none) return fail(error.message());
    }
    if (auto failed = engine::ReplaceFile(path, fileText)) return fail(std::move(*failed));

    kept.push_back({when, number, path});
    SortNewestFirst(kept, when);
    Prune(kept, path, when);
    return path;
}

std::vector<SaveBackups::Backup> SaveBackups::List(std::time_t now) const {
    std::vector<Found> found = FindAll();
    SortNewestFirst(found, now);
    std::vector<Backup> backups;
    for (const Found& one : found) {
        backups.push_back({one.path, one.written, Format(one.written, Form::Shown)});
    }
    return backups;
}

bool SaveBackups::Due(std::time_t now) {
    if (!newest_) {
        // Without any backup yet the first one comes five minutes on, not with a new game's
        // first frame.
        std::vector<Found> found = FindAll();
        SortNewestFirst(found, now);
        newest_ = found.empty() ? now : found.front().written;
    }
    const std::time_t apart = now > *newest_ ? now - *newest_ : *newest_ - now;
    return apart >= kSecondsApart;
}

void SaveBackups::Prune(const std::vector<Found>& kept, const std::filesystem::path& fresh,
                        std::time_t now) const {
    // The newest of each hour (day) bucket stays while its bucket is young enough.
    std::size_t counted = 0;
    std::string lastHour;
    std::string lastDay;
    std::error_code error;
    for (const Found& one : kept) {
        if (one.written > now) continue;  // from a clock that was ahead: its age is unknown
        const std::time_t age = now - one.written;
        const std::string hour = Format(one.written, Form::Hour);
        const std::string day = hour.substr(0, 8);
        const bool keep = one.path == fresh || counted < kRecent ||
                          (hour != lastHour && age < kHourlyFor) ||
                          (day != lastDay && age < kDailyFor);
        ++counted;
        lastHour = hour;
        lastDay = day;
        if (!keep) std::filesystem::remove(one.path, error);
    }
}

std::vector<SaveBackups::Found> SaveBackups::FindAll() const {
    std::vector<Found> found;
    std::error_code error;
    // Only a folder of its own, and only regular files in it: links are not backups.
    if (std::filesystem::symlink_status(folder_, error).type() !=
        std::filesystem::file_type::directory) {
        return found;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        if (entry.symlink_status(error).type() != std::filesystem::file_type::regular) continue;
        if (const auto parts = ReadName(entry.path().filename().string())) {
            found.push_back({parts->first, parts->second, entry.path()});
        }
    }
    return found;
}

void SaveBackups::SortNewestFirst(std::vector<Found>& found, std::time_t now) {
    // Those written before now first, newest first; then those stamped in the future.
    std::sort(found.begin(), found.end(), [now](const Found& a, const Found& b) {
        return std::tuple(a.written <= now, a.written, a.number) >
               std::tuple(b.written <= now, b.written, b.number);
    });
}

}  // namespace icefish
