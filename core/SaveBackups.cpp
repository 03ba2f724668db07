#include "core/SaveBackups.h"

#include <algorithm>
#include <charconv>
#include <cmath>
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

std::string StampAsTime(const std::string& stamp) {
    // "20260331-230000" -> "2026-03-31 23:00:00"
    return stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2) + " " +
           stamp.substr(9, 2) + ":" + stamp.substr(11, 2) + ":" + stamp.substr(13, 2);
}

}  // namespace

SaveBackups::SaveBackups(std::filesystem::path dataFolder)
    : folder_(std::move(dataFolder) / "backups") {}

std::optional<std::filesystem::path> SaveBackups::Keep(std::string_view fileText) {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) return std::nullopt;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);

    // Within one second the next number goes after the highest, not into a gap the rotation
    // left: a gap would sort the newest backup as the oldest.
    std::vector<Found> kept = FindAll();
    int number = 1;
    for (const Found& one : kept) {
        if (one.parts.stamp == stamp) number = std::max(number, one.parts.number + 1);
    }
    std::string name = std::string(kPrefix) + stamp;
    if (number > 1) name += "-" + std::to_string(number);
    const std::filesystem::path path = folder_ / (name += kSuffix);
    if (!engine::WriteFileAtomic(path, fileText)) return std::nullopt;

    kept.push_back({{stamp, number}, path});
    SortNewestFirst(kept);
    for (std::size_t i = kKept; i < kept.size(); ++i) {
        std::filesystem::remove(kept[i].path, error);
    }
    return path;
}

std::vector<SaveBackups::Backup> SaveBackups::List() const {
    std::vector<Found> found = FindAll();
    SortNewestFirst(found);
    std::vector<Backup> backups;
    for (const Found& one : found) backups.push_back({one.path, StampAsTime(one.parts.stamp)});
    return backups;
}

bool SaveBackups::AfterSave(float playTime, std::string_view fileText) {
    // Compared as floats: a hand-edited play time may be far beyond any int.
    const float stretch = std::floor(playTime / kPlaySecondsApart);
    const bool due = lastStretch_ && *lastStretch_ != stretch;
    lastStretch_ = stretch;
    return !due || Keep(fileText).has_value();
}

std::vector<SaveBackups::Found> SaveBackups::FindAll() const {
    std::vector<Found> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        if (!entry.is_regular_file(error)) continue;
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
