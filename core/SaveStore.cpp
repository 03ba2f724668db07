#include "core/SaveStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/Files.h"

namespace icefish {
namespace {

// A name for a rejected file that does not exist yet: "<path>.bad-20260331-230000".
std::filesystem::path AsideName(const std::filesystem::path& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path aside = std::filesystem::path(path) += std::string(".bad-") + stamp;
    for (int n = 2; std::filesystem::exists(aside); ++n) {
        aside = std::filesystem::path(path) +=
            std::string(".bad-") + stamp + "-" + std::to_string(n);
    }
    return aside;
}

void SyncPath(const std::filesystem::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

SaveStore::SaveStore(std::filesystem::path folder, Logger log)
    : folder_(std::move(folder)),
      path_(folder_ / kFileName),
      tempPath_(std::filesystem::path(path_) += ".tmp"),
      log_(std::move(log)),
      backups_(folder_) {}

SaveStore::~SaveStore() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (flusher_.joinable()) flusher_.join();
    if (flushedOnce_) SyncToDisk();
}

SaveStore::LoadResult SaveStore::Load(PlayerData& record) {
    LoadResult result;
    std::error_code error;
    if (!std::filesystem::exists(path_, error)) return result;

    const auto text = engine::ReadFile(path_);
    std::optional<std::string> why =
        text ? SaveCodec::Decode(*text, record) : std::optional<std::string>("cannot be read");
    if (!why) {
        result.status = LoadStatus::Loaded;
        return result;
    }
    result.status = LoadStatus::Rejected;
    result.reason = *why;
    result.keptAs = AsideName(path_);
    std::filesystem::rename(path_, result.keptAs, error);
    if (error) {
        // Without a place aside the file must at least not be overwritten: the game then plays
        // on without saving rather than destroy the player's bytes.
        result.keptAs.clear();
        blocked_ = true;
    }
    if (log_) {
        log_("save file rejected: " + result.reason +
             (result.keptAs.empty() ? std::string("; it could not be moved aside")
                                    : "; kept as " + result.keptAs.string()));
    }
    return result;
}

bool SaveStore::Save(const PlayerData& record) {
    const std::string_view text = codec_.Encode(record);
    if (!WriteText(text)) return false;
    if (!backups_.AfterSave(record.playTime, text) && log_) {
        log_("save backup could not be written in " + backups_.folder().string());
    }
    return true;
}

bool SaveStore::WriteTemp(std::string_view text) {
    const int fd = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return (::close(fd) == 0) && ok;
}

bool SaveStore::WriteText(std::string_view text) {
    if (blocked_) return false;
    const bool written = WriteTemp(text) && std::rename(tempPath_.c_str(), path_.c_str()) == 0;
    if (!written) {
        const int cause = errno;
        ::unlink(tempPath_.c_str());
        if (!failing_ && log_) {
            log_(std::string("save file could not be written (") + std::strerror(cause) +
                 "); trying again every frame");
        }
        failing_ = true;
        return false;
    }
    if (failing_ && log_) log_("save file written again");
    failing_ = false;
    const auto now = std::chrono::steady_clock::now();
    if (!flushedOnce_ || now - lastFlushRequest_ >= kFlushInterval) {
        flushedOnce_ = true;
        lastFlushRequest_ = now;
        RequestFlush();
    }
    return true;
}

void SaveStore::RequestFlush() {
    {
        std::lock_guard lock(mutex_);
        flushWanted_ = true;
        if (!flusher_.joinable()) flusher_ = std::thread(&SaveStore::FlushLoop, this);
    }
    wake_.notify_one();
}

void SaveStore::FlushLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return flushWanted_ || stopping_; });
        if (stopping_) return;
        flushWanted_ = false;
        lock.unlock();
        SyncToDisk();
        lock.lock();
    }
}

void SaveStore::SyncToDisk() {
    // The rename is only durable once the folder is; the file first, then its folder.
    SyncPath(path_, O_RDONLY);
    SyncPath(folder_, O_RDONLY | O_DIRECTORY);
}

void SaveStore::FlushNow() {
    SyncToDisk();
    flushedOnce_ = true;
}

}  // namespace icefish
