#include "session/LogFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

#include "engine/Files.h"

namespace icefish {

LogFile::LogFile(std::filesystem::path path, std::uintmax_t limit)
    : path_(std::move(path)), limit_(limit) {
    // The size of the file itself: a link in its name is not the log's, and is never opened.
    struct stat info {};
    if (::lstat(path_.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        size_ = static_cast<std::uintmax_t>(info.st_size);
    }
    if (size_ >= limit_) {
        Rotate();
        return;
    }
    Open(false);
}

void LogFile::Open(bool truncate) {
    const int fd = engine::OpenOwnFileToAppend(path_, truncate);
    if (fd < 0) return;
    file_.reset(::fdopen(fd, "a"));
    if (file_ == nullptr) ::close(fd);
}

void LogFile::Write(std::string_view line) {
    const std::uintmax_t bytes = line.size() + 1;
    // A line longer than the limit still goes in whole, alone in its file.
    if (size_ > 0 && size_ + bytes > limit_) Rotate();
    if (file_ == nullptr) return;
    std::fwrite(line.data(), 1, line.size(), file_.get());
    std::fputc('\n', file_.get());
    std::fflush(file_.get());
    size_ += bytes;
}

void LogFile::Rotate() {
    file_.reset();
    // The file before goes only where a regular file (or nothing) was: a FIFO or a link in that
    // name is someone else's, and not renamed over.
    const std::filesystem::path before = std::filesystem::path(path_) += ".1";
    struct stat info {};
    if (::lstat(before.c_str(), &info) != 0 || S_ISREG(info.st_mode)) {
        std::error_code error;
        std::filesystem::rename(path_, before, error);
    }
    // If the old file cannot be moved aside it is begun again, so the limit still holds.
    Open(true);
    size_ = 0;
}

}  // namespace icefish
