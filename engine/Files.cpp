#include "engine/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace engine {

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
        if (content.size() + static_cast<std::size_t>(got) > maxBytes) return fail(EFBIG);
        content.append(buffer, static_cast<std::size_t>(got));
    }
    if (failure != nullptr) *failure = 0;
    return content;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes,
                                    int* failure) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (failure != nullptr) *failure = errno;
        return std::nullopt;
    }
    auto content = ReadAll(fd, maxBytes, failure);
    ::close(fd);
    return content;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path temp = std::filesystem::path(path) += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    bool ok = true;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote <= 0) {
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(wrote);
    }
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
