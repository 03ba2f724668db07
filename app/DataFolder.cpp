/*
 * Picks the folder for the game's data, checks that it can be written to, and locks it against a
 * second running copy. The two steps that can fail return an empty optional on success and
 * otherwise a sentence giving the reason.
 */
#include "app/DataFolder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "core/FolderLock.h"

namespace icefish {

std::filesystem::path DefaultDataFolder() {
    // A relative or empty value is passed over and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return std::filesystem::path(xdg) / "icefish";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "icefish";
    }
    // With neither variable usable, the result depends on the directory the game is started from.
    return std::filesystem::current_path() / "icefish-data";
}

std::optional<std::string> PrepareDataFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return "cannot create the data folder " + folder.string() + ": " + error.message();
    if (!std::filesystem::is_directory(folder)) return folder.string() + " is not a folder";
    // A new file of a name nobody can have prepared (created exclusively, never through a link).
    std::string probe = (folder / ".write-test-XXXXXX").string();
    // mkostemp writes the name it chose over the X's in probe, so the unlink below removes the
    // very file created here.
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) {
        return "cannot write in the data folder " + folder.string() + ": " + std::strerror(errno);
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return std::nullopt;
}

std::optional<std::string> LockDataFolder(const std::filesystem::path& folder, FolderLock& lock) {
    switch (lock.Acquire(folder)) {
        case FolderLock::Status::Held:
            return std::nullopt;
        case FolderLock::Status::Busy:
            return "another Ice Fishing Shop is running with this data folder (" + folder.string() +
                   ")";
        // Leaves the switch, so the lock's own error text becomes the reason.
        case FolderLock::Status::Failed:
            break;
    }
    return lock.error();
}

}  // namespace icefish
