/*
 * Wraps POSIX calls for reading, writing, opening and renaming files. Both path readers go through
 * ReadRegular, which opens the name, checks what it got and hands the descriptor to ReadAll; they
 * differ only in whether a link is followed. Failures of reads travel as plain ints, an errno or
 * kNotRegularFile, whose -1 no errno equals. WriteAll and ReadAll leave the descriptor open for
 * the caller to close.
 */
#include "engine/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/FileReplacer.h"

namespace engine {
namespace {

// Opens for reading without waiting on a FIFO or a device, and keeps the descriptor only for a
// regular file.
std::optional<std::string> ReadRegular(const std::filesystem::path& path, int extraFlags,
                                       std::size_t maxBytes, int* failure) {
    const auto fail = [failure](int why) -> std::optional<std::string> {
        if (failure != nullptr) *failure = why;
        return std::nullopt;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | extraFlags);
    // With O_NOFOLLOW, open gives ELOOP for a name that is itself a link. Without the flag ELOOP
    // means a circle of links, or too many, so it stays an errno.
    if (fd < 0) return fail(errno == ELOOP && (extraFlags & O_NOFOLLOW) ? kNotRegularFile : errno);
    // The descriptor is asked, not the path, so the file checked is the one read even if the name
    // changes hands meanwhile.
    struct stat info {};
    // A folder cannot be read, as with read(); anything else but a regular file is not read.
    const int why = ::fstat(fd, &info) != 0 ? errno
                    : S_ISREG(info.st_mode) ? 0
                    : S_ISDIR(info.st_mode) ? EISDIR
                                            : kNotRegularFile;
    // `why` holds the errno from before the close, which may set its own.
    if (why != 0) {
        ::close(fd);
        return fail(why);
    }
    auto content = ReadAll(fd, maxBytes, failure);
    ::close(fd);
    return content;
}

// Renames `from` to `to` unless something holds `to` (errno EEXIST). A file system that cannot
// refuse has the caller's look alone.
int RenameKeepingTarget(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // EINVAL comes from a file system without the flag, ENOSYS from a kernel without the call;
    // only these fall through to the plain rename. EEXIST goes back to MoveAside.
    if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
    return ::rename(from.c_str(), to.c_str());
}

}  // namespace

std::string ReadFailureText(int failure) {
    if (failure == kNotRegularFile) return "not a regular file";
    return std::strerror(failure);
}

int WriteAll(int fd, std::string_view bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        // A write of nothing would leave `done` where it is and loop forever.
        if (wrote <= 0) return wrote < 0 ? errno : ENOSPC;
        done += static_cast<std::size_t>(wrote);
    }
    return 0;
}

std::optional<std::string> ReadAll(int fd, std::size_t maxBytes, int* failure) {
    const auto fail = [failure](int why) -> std::optional<std::string> {
        if (failure != nullptr) *failure = why;
        return std::nullopt;
    };
    std::string content;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail(errno);
        if (got == 0) break;
        // Checked before the append, so the content never grows past maxBytes: with a limit of
        // 20000, a read of 16384 is kept and a further 4000 fails with EFBIG, while exactly 20000
        // passes.
        if (content.size() + static_cast<std::size_t>(got) > maxBytes) return fail(EFBIG);
        content.append(buffer, static_cast<std::size_t>(got));
    }
    if (failure != nullptr) *failure = 0;
    return content;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes,
                                    int* failure) {
    return ReadRegular(path, 0, maxBytes, failure);
}

std::optional<std::string> ReadOwnFile(const std::filesystem::path& path, std::size_t maxBytes,
                                       int* failure) {
    return ReadRegular(path, O_NOFOLLOW, maxBytes, failure);
}

std::optional<std::string> ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
    return FileReplacer(path).Replace(bytes);
}

int OpenOwnFileToAppend(const std::filesystem::path& path, bool truncate) {
    // O_NONBLOCK makes a FIFO with no reader fail at once instead of waiting for one. With
    // O_APPEND each write lands at the file's current end.
    const int fd = ::open(
        path.c_str(),
        O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (truncate ? O_TRUNC : O_APPEND),
        0644);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::filesystem::path MoveAside(const std::filesystem::path& path, std::error_code& error) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path.string() + ".bad-" + stamp;
    std::filesystem::path aside = base;
    // Whatever holds a name, a dangling link included, keeps it: one that appears between the
    // look and the rename too.
    error.clear();
    for (int n = 2;; ++n) {
        struct stat info {};
        if (::lstat(aside.c_str(), &info) != 0) {
            if (RenameKeepingTarget(path, aside) == 0) return aside;
            // EEXIST means the name was taken after the lstat, so the next is tried; any other
            // errno, such as ENOENT for a missing `path`, ends the loop and is reported below.
            if (errno != EEXIST) break;
        }
        aside = base + "-" + std::to_string(n);
    }
    error.assign(errno, std::generic_category());
    return {};
}

std::string KindOfFile(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return "nothing";
    if (S_ISREG(info.st_mode)) return "a regular file";
    if (S_ISLNK(info.st_mode)) return "a symbolic link";
    if (S_ISFIFO(info.st_mode)) return "a FIFO";
    if (S_ISDIR(info.st_mode)) return "a folder";
    if (S_ISSOCK(info.st_mode)) return "a socket";
    return "a device";
}

}  // namespace engine
