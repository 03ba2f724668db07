#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace icefish {

// Copies of the save kept in the "backups" folder beside it.
class SaveBackups {
public:
    explicit SaveBackups(std::filesystem::path dataFolder);

    const std::filesystem::path& folder() const { return folder_; }
    // Keeps the text as a new backup, named after the time; returns its path.
    std::optional<std::filesystem::path> Keep(std::string_view fileText);

private:
    std::filesystem::path folder_;
};

}  // namespace icefish
