#pragma once

#include <filesystem>
#include <string>

namespace icefish {

// One writer per data folder: an exclusive lock on the folder itself, held while this object
// lives. Nothing inside the folder can take it away (a lock file could be deleted, and a second
// game would get in), and the kernel frees it when the process ends in any way, a crash
// included, so nothing stale ever keeps the game out.
class FolderLock {
public:
    enum class Status { Held, Busy, Failed };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock without waiting. Busy: another process holds it. Failed: the folder could
    // not be opened or locked (see error()).
    Status Acquire(const std::filesystem::path& folder);
    bool held() const { return fd_ >= 0; }
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace icefish
