#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Persistent integer key-value settings, kept as a small JSON file in the data folder.
// Without a file (tests, or before Open) the values live in memory only.
class Settings {
public:
    // Loads the file if it exists; later changes are written back to it at once.
    // A damaged file is ignored (and kept aside) so the defaults apply.
    void Open(const std::filesystem::path& file);

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);

private:
    void Save() const;

    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> values_;
};

}  // namespace engine
