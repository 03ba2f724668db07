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
// the last week.
//
// A backup is the save file's own text ("playerData-<time>.json"), so restoring one is a copy
// and every backup reads exactly as the save it was.
class SaveBackups {
public:
    static constexpr std::size_t kRecent = 6;
    static constexpr std::time_t kSecondsApart = 5 * 60;
    static constexpr std::time_t kHourlyFor = 24 * 3600;
    static constexpr std::time_t kDailyFor = 7 * 24 * 3600;

    struct Backup {
        std::filesystem::path path;
        std::string time;  // when it was kept, "2026-03-31 23:00:00"
    };

    explicit SaveBackups(std::filesystem::path dataFolder);

    const std::filesystem::path& folder() const { return folder_; }
    // Keeps the text as the newest backup, stamped `when`, written as durably as the save, and
    // drops those the spread no longer needs; returns its path, or nothing with the reason in
    // `why`.
    std::optional<std::filesystem::path> Keep(std::string_view fileText,
                                              std::time_t when = std::time(nullptr),
                                              std::string* why = nullptr);
    // The backups, newest first.
    std::vector<Backup> List() const;

    // Whether the newest backup is five minutes or more away from `now` (either way: a clock
    // set back must not stop the backups). Without any, the first is due five minutes after the
    // first question.
    bool Due(std::time_t now);

    // What a backup's name says: its stamp and, for a later one within the same second, its
    // number ("playerData-20260331-230000-2.json").
    struct NameParts {
        std::string stamp;
        int number = 1;
    };

private:
    struct Found {
        NameParts parts;
        std::filesystem::path path;
    };
    std::vector<Found> FindAll() const;
    static void SortNewestFirst(std::vector<Found>& found);
    // Removes what the spread does not keep from `kept` (newest first) and from the folder.
    void Prune(std::vector<Found>& kept, std::time_t now) const;

    std::filesystem::path folder_;
    std::optional<std::time_t> newest_;  // the newest backup's time, once looked up
};

}  // namespace icefish
