#pragma once

#include <filesystem>
#include <string>

namespace icefish {

// One writer per data folder: an exclusive lock on "icefish.lock" in the folder, held while
// this object lives. The kernel frees it when the process ends in any way, a crash included,
// so a stale lock file never keeps the game out.
class FolderLock {
public:
    static constexpr const char* kFileName = "icefish.lock";

    enum class Status { Held, Busy, Failed };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock without waiting. Busy: another process holds it. Failed: the lock file
    // could not be opened (see error()).
    Status Acquire(const std::filesystem::path& folder);
    bool held() const { return fd_ >= 0; }
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace icefish
