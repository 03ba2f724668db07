#pragma once

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace icefish {

// Copies of the save kept in the "backups" folder beside it, by the wall clock: one when five
// minutes have passed since the newest, and one before a tool replaces the save. What stays is a
// spread: the newest six, plus the newest of each hour over the last day and of each day over
// the last week. The copy just kept is never dropped by the pruning that follows it, so a
// restore or an import always keeps the game it replaced.
//
// A backup is the save file's own text, named after the moment it was written in UTC
// ("playerData-20260331T210000Z.json"; earlier versions wrote the local time,
// "playerData-20260331-230000.json"), so restoring one is a copy and every backup reads exactly
// as the save it was. They are ordered by that moment, which no daylight saving time repeats;
// one stamped in the future (a clock that was ahead, then set right) is older than any stamped
// before now, and is kept, as its age cannot be told.
class SaveBackups {
public:
    static constexpr std::size_t kRecent = 6;
    static constexpr std::time_t kSecondsApart = 5 * 60;
    static constexpr std::time_t kHourlyFor = 24 * 3600;
    static constexpr std::time_t kDailyFor = 7 * 24 * 3600;

    struct Backup {
        std::filesystem::path path;
        std::time_t written = 0;  // when it was kept
        std::string time;         // the same in local time, "2026-03-31 23:00:00"
    };

    explicit SaveBackups(std::filesystem::path dataFolder);

    const std::filesystem::path& folder() const { return folder_; }
    // Keeps the text as the newest backup, stamped `when`, written as durably as the save, and
    // drops those the spread no longer needs; returns its path, or nothing with the reason in
    // `why`.
    std::optional<std::filesystem::path> Keep(std::string_view fileText,
                                              std::time_t when = std::time(nullptr),
                                              std::string* why = nullptr);
    // The backups, newest first as of `now`.
    std::vector<Backup> List(std::time_t now = std::time(nullptr)) const;

    // Whether the newest backup is five minutes or more away from `now` (either way: a clock
    // set back must not stop the backups). Without any, the first is due five minutes after the
    // first question.
    bool Due(std::time_t now);

private:
    // What a backup's name says: when it was written and, for a later one within the same
    // second, its number ("playerData-20260331T210000Z-2.json").
    struct Found {
        std::time_t written = 0;
        int number = 1;
        std::filesystem::path path;
    };
    std::vector<Found> FindAll() const;
    static void SortNewestFirst(std::vector<Found>& found, std::time_t now);
    // Removes what the spread does not keep from the folder; `kept` is newest first, and `fresh`
    // the backup just written, which stays.
    void Prune(const std::vector<Found>& kept, const std::filesystem::path& fresh,
               std::time_t now) const;

    std::filesystem::path folder_;
    std::optional<std::time_t> newest_;  // the newest backup's time, once looked up
};

}  // namespace icefish
