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
constexpr std::size_t kStampLength = 15;  // "20260331-230000"

using NameParts = SaveBackups::NameParts;

// Names that are not a backup's give nothing.
std::optional<NameParts> ReadName(const std::string& name) {
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return std::nullopt;
    const std::string_view middle = std::string_view(name).substr(
        kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    if (middle.size() < kStampLength) return std::nullopt;
    NameParts parts{std::string(middle.substr(0, kStampLength))};
    if (parts.stamp[8] != '-' || std::count_if(parts.stamp.begin(), parts.stamp.end(),
                                               [](char c) { return c >= '0' && c <= '9'; }) != 14) {
        return std::nullopt;
    }
    const std::string_view rest = middle.substr(kStampLength);
    if (!rest.empty()) {
        const auto [end, error] =
            std::from_chars(rest.data() + 1, rest.data() + rest.size(), parts.number);
        if (rest[0] != '-' || error != std::errc() || end != rest.data() + rest.size()) {
            return std::nullopt;
        }
    }
    return parts;
}

std::string Stamp(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

// The local time a stamp names ("20260331-230000"), as the clock counts it.
std::time_t StampTime(const std::string& stamp) {
    const auto field = [&](std::size_t at, std::size_t length) {
        return std::stoi(stamp.substr(at, length));
    };
    std::tm local{};
    local.tm_year = field(0, 4) - 1900;
    local.tm_mon = field(4, 2) - 1;
    local.tm_mday = field(6, 2);
    local.tm_hour = field(9, 2);
    local.tm_min = field(11, 2);
    local.tm_sec = field(13, 2);
    local.tm_isdst = -1;
    return std::mktime(&local);
}

std::string StampAsTime(const std::string& stamp) {
    // "20260331-230000" -> "2026-03-31 23:00:00"
    return stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2) + " " +
           stamp.substr(9, 2) + ":" + stamp.substr(11, 2) + ":" + stamp.substr(13, 2);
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
    const std::string stamp = Stamp(when);

    // Within one second the next number goes after the highest, not into a gap the pruning
    // left: a gap would sort the newest backup as the oldest. A name that anything else holds
    // is passed over.
    std::vector<Found> kept = FindAll();
    int number = 1;
    for (const Found& one : kept) {
        if (one.parts.stamp == stamp) number = std::max(number, one.parts.number + 1);
    }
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

    kept.push_back({{stamp, number}, path});
    SortNewestFirst(kept);
    Prune(kept, when);
    return path;
}

std::vector<SaveBackups::Backup> SaveBackups::List() const {
    std::vector<Found> found = FindAll();
    SortNewestFirst(found);
    std::vector<Backup> backups;
    for (const Found& one : found) backups.push_back({one.path, StampAsTime(one.parts.stamp)});
    return backups;
}

bool SaveBackups::Due(std::time_t now) {
    if (!newest_) {
        // Without any backup yet the first one comes five minutes on, not with a new game's
        // first frame.
        std::vector<Found> found = FindAll();
        SortNewestFirst(found);
        newest_ = found.empty() ? now : StampTime(found.front().parts.stamp);
    }
    const std::time_t apart = now > *newest_ ? now - *newest_ : *newest_ - now;
    return apart >= kSecondsApart;
}

void SaveBackups::Prune(std::vector<Found>& kept, std::time_t now) const {
    // The newest of each hour (day) bucket stays while its bucket is young enough.
    std::vector<bool> keep(kept.size(), false);
    std::string lastHour;
    std::string lastDay;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const std::string& stamp = kept[i].parts.stamp;
        const std::time_t age = now - StampTime(stamp);
        const std::string hour = stamp.substr(0, 11);  // "20260331-23"
        const std::string day = stamp.substr(0, 8);
        if (i < kRecent) keep[i] = true;
        if (hour != lastHour && age < kHourlyFor) keep[i] = true;
        if (day != lastDay && age < kDailyFor) keep[i] = true;
        lastHour = hour;
        lastDay = day;
    }
    std::error_code error;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (!keep[i]) std::filesystem::remove(kept[i].path, error);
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
        if (auto parts = ReadName(entry.path().filename().string())) {
            found.push_back({std::move(*parts), entry.path()});
        }
    }
    return found;
}

void SaveBackups::SortNewestFirst(std::vector<Found>& found) {
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return std::tie(a.parts.stamp, a.parts.number) > std::tie(b.parts.stamp, b.parts.number);
    });
}

}  // namespace icefish
