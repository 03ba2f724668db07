#include "session/LogFile.h"

#include <system_error>

namespace icefish {

LogFile::LogFile(std::filesystem::path path, std::uintmax_t limit)
    : path_(std::move(path)), limit_(limit) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path_, error);
    if (!error) size_ = size;
    if (size_ >= limit_) {
        Rotate();
        return;
    }
    file_.reset(std::fopen(path_.c_str(), "a"));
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
    std::error_code error;
    std::filesystem::rename(path_, std::filesystem::path(path_) += ".1", error);
    // If the old file cannot be moved aside it is begun again, so the limit still holds.
    file_.reset(std::fopen(path_.c_str(), "w"));
    size_ = 0;
}

}  // namespace icefish
