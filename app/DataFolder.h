#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace icefish {

// The per-user application data folder: $XDG_DATA_HOME/icefish, or ~/.local/share/icefish.
std::filesystem::path DefaultDataFolder();

// Creates the folder if needed and checks that files can be written in it. Returns the
// reason when they cannot.
std::optional<std::string> PrepareDataFolder(const std::filesystem::path& folder);

class FolderLock;

// Takes the folder's lock for this process's life (see FolderLock). Returns the reason when
// another process holds it or it cannot be taken.
std::optional<std::string> LockDataFolder(const std::filesystem::path& folder, FolderLock& lock);

}  // namespace icefish
