#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace icefish {

// Copies of the save kept in the "backups" folder beside it: one each time play time passes
// a multiple of five minutes, and one before a tool replaces the save. Only the newest six stay.
//
// A backup is the save file's own text ("playerData-<time>.json"), so restoring one is a copy
// and every backup reads exactly as the save it was.
class SaveBackups {
public:
    static constexpr std::size_t kKept = 6;
    static constexpr float kPlaySecondsApart = 300.0f;

    struct Backup {
        std::filesystem::path path;
        std::string time;  // when it was kept, "2026-03-31 23:00:00"
    };

    explicit SaveBackups(std::filesystem::path dataFolder);

    const std::filesystem::path& folder() const { return folder_; }
    // Keeps the text as the newest backup and drops the oldest beyond kKept; returns its path.
    std::optional<std::filesystem::path> Keep(std::string_view fileText);
    // The backups, newest first.
    std::vector<Backup> List() const;

    // Called with each save written: keeps it when its play time has entered another
    // five-minute stretch since the last save (the first save of a run only sets the mark).
    // Returns false only when a backup was due and could not be written.
    bool AfterSave(float playTime, std::string_view fileText);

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

    std::filesystem::path folder_;
    std::optional<float> lastStretch_;
};

}  // namespace icefish
