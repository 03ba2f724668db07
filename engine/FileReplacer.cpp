#include "engine/FileReplacer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "engine/Files.h"

namespace engine {
namespace {

// Names taken by someone else are passed over; this many in a row means the folder is being
// filled on purpose.
constexpr int kTempAttempts = 64;
// Room for ".tmp-<pid>-<n>" after the target's name.
constexpr std::size_t kTempSuffixRoom = 48;

// Why a step failed; a plain write's failure (a full disk) needs no more than its cause.
std::string Failed(const char* step, int cause) {
    if (step == nullptr) return std::strerror(cause);
    return std::string(step) + ": " + std::strerror(cause);
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

FileReplacer::FileReplacer(std::filesystem::path target)
    : target_(std::move(target)), folder_(target_.parent_path()), pid_(::getpid()) {
    if (folder_.empty()) folder_ = ".";
    temp_.resize(target_.native().size() + kTempSuffixRoom);
}

std::optional<std::string> FileReplacer::Replace(std::string_view bytes) {
    // A FIFO, a device or a link in the file's place is someone else's: it is left alone.
    struct stat info {};
    if (::lstat(target_.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return "its name holds " + KindOfFile(target_) + ", not a regular file";
    }

    int fd = -1;
    for (int attempt = 0; attempt < kTempAttempts && fd < 0; ++attempt) {
        std::snprintf(temp_.data(), temp_.size(), "%s.tmp-%ld-%" PRIu64, target_.c_str(),
                      static_cast<long>(pid_), ++written_);
        fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) return Failed("cannot create a temp file", errno);
    }
    if (fd < 0) return std::string("every temp file name beside it is taken");

    int cause = WriteAll(fd, bytes);
    const char* step = nullptr;
    // The bytes reach the disk before the rename shows them: a power cut then leaves the old
    // file or the new one, never a name without its content.
    if (cause == 0 && ::fsync(fd) != 0) {
        cause = errno;
        step = "cannot flush to the disk";
    }
    if (::close(fd) != 0 && cause == 0) cause = errno;
    if (cause == 0) {
        cause = PutInPlace();
        step = "cannot rename the temp file";
    }
    if (cause != 0) {
        ::unlink(temp_.c_str());
        if (cause == kNotRegularFile)
            return "its name holds " + KindOfFile(target_) + ", not a regular file";
        return Failed(step, cause);
    }

    // The rename lives in the folder, which is flushed for it in turn. A file system that cannot
    // flush a folder (EINVAL) makes its renames durable by itself.
    const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return Failed("cannot open the folder to flush it", errno);
    if (::fsync(dir) != 0 && errno != EINVAL) cause = errno;
    ::close(dir);
    if (cause != 0) return Failed("cannot flush the folder to the disk", cause);
    return std::nullopt;
}

int FileReplacer::PutInPlace() {
#ifdef RENAME_EXCHANGE
    // The two names swap at once, and what came out is looked at: a FIFO or a link planted while
    // the bytes were written goes straight back, so that nothing is ever renamed over one.
    if (::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) == 0) {
        struct stat old {};
        if (::lstat(temp_.c_str(), &old) == 0 && !S_ISREG(old.st_mode)) {
            ::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE);
            return kNotRegularFile;
        }
        ::unlink(temp_.c_str());  // the file before
        return 0;
    }
    // Nothing holds the name yet, and whatever comes meanwhile keeps it.
    if (errno == ENOENT) {
        return ::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) ==
                       0
                   ? 0
                   : errno;
    }
    // A file system that cannot swap names has the look before the write alone.
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    return ::rename(temp_.c_str(), target_.c_str()) == 0 ? 0 : errno;
}

bool FileReplacer::IsTempName(std::string_view name, std::string_view targetName) {
    if (!name.starts_with(targetName)) return false;
    std::string_view rest = name.substr(targetName.size());
    if (!rest.starts_with(".tmp")) return false;
    rest.remove_prefix(4);
    if (rest.empty()) return true;
    if (!rest.starts_with('-')) return false;
    rest.remove_prefix(1);
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos) return AllDigits(rest);
    return AllDigits(rest.substr(0, dash)) && AllDigits(rest.substr(dash + 1));
}

}  // namespace engine
