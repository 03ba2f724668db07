/*
 * Takes an flock on a directory's own descriptor and keeps that descriptor open for as long as the
 * lock is held.
 */
#include "core/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace icefish {

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing frees the lock
}

FolderLock::Status FolderLock::Acquire(const std::filesystem::path& folder) {
    if (fd_ >= 0) return Status::Held;
    // The lock lives as long as any copy of the descriptor, so O_CLOEXEC keeps launched programs
    // from holding it on.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error_ = "cannot open " + folder.string() + ": " + std::strerror(errno);
        return Status::Failed;
    }
    int locked = 0;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // Kept first, as close may change errno.
        const int cause = errno;
        ::close(fd);
        if (cause == EWOULDBLOCK) return Status::Busy;
        error_ = "cannot lock " + folder.string() + ": " + std::strerror(cause);
        return Status::Failed;
    }
    // Stored only once locked, so fd_ >= 0 means held.
    fd_ = fd;
    return Status::Held;
}

}  // namespace icefish
