#include "core/SaveStore.h"

#include <fcntl.h>
#include <sys/statvfs.h>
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

// The save file's bytes, or why there are none.
struct FileRead {
    enum class Outcome { Missing, Read, Unreadable, TooLarge } outcome = Outcome::Missing;
    std::string text;
    std::string reason;
};

FileRead ReadSaveFile(const std::filesystem::path& path) {
    FileRead read;
    int failure = 0;
    auto text = engine::ReadFile(path, engine::kMaxReadBytes, &failure);
    if (text) {
        read.outcome = FileRead::Outcome::Read;
        read.text = std::move(*text);
    } else if (failure == EFBIG) {
        read.outcome = FileRead::Outcome::TooLarge;
    } else if (failure != ENOENT) {
        read.outcome = FileRead::Outcome::Unreadable;
        read.reason = std::strerror(failure);
    }
    return read;
}

std::optional<std::uintmax_t> FreeSpace(const std::filesystem::path& folder) {
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0) return std::nullopt;
    return static_cast<std::uintmax_t>(info.f_bavail) * info.f_frsize;
}

// What a file of `bytes` takes on the disk, in whole blocks.
std::uintmax_t OnDisk(std::size_t bytes) {
    constexpr std::uintmax_t kBlock = 4096;
    return (bytes + kBlock - 1) / kBlock * kBlock;
}

}  // namespace

SaveStore::SaveStore(std::filesystem::path folder, Logger log)
    : freeSpace(FreeSpace),
      folder_(std::move(folder)),
      path_(folder_ / kFileName),
      tempPath_(std::filesystem::path(path_) += ".tmp-" + std::to_string(::getpid())),
      log_(std::move(log)),
      backups_(folder_),
      asyncFlusher_(PlatformFlusher()) {}

SaveStore::~SaveStore() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (flusher_.joinable()) flusher_.join();
    // Whatever was written since the last flush of our own reaches the disk before we go.
    if (flushedOnce_ && writes_ != writesAtFlushNow_) SyncToDisk();
}

std::optional<std::string> SaveStore::Unreadable(const std::filesystem::path& folder) {
    const FileRead read = ReadSaveFile(folder / kFileName);
    if (read.outcome != FileRead::Outcome::Unreadable) return std::nullopt;
    return read.reason;
}

void SaveStore::RemoveStaleTemps() const {
    // One process writes a folder, so any other temp file is left from a run that died.
    const std::string prefix = std::string(kFileName) + ".tmp";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || entry.path() == tempPath_) continue;
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        const bool temp =
            rest.empty() || (rest.size() > 1 && rest[0] == '-' &&
                             rest.find_first_not_of("0123456789", 1) == std::string_view::npos);
        if (temp && entry.is_regular_file(error)) std::filesystem::remove(entry.path(), error);
    }
}

SaveStore::LoadResult SaveStore::Load(PlayerData& record) {
    RemoveStaleTemps();
    LoadResult result;
    const FileRead read = ReadSaveFile(path_);
    if (read.outcome == FileRead::Outcome::Missing) return result;
    if (read.outcome == FileRead::Outcome::Unreadable) {
        // Not damaged, only out of reach: leave it, and never replace it with a new game.
        result.status = LoadStatus::Unreadable;
        result.reason = read.reason;
        blocked_ = true;
        failing_ = true;
        failure_ = "the save file cannot be read (" + read.reason + ")";
        if (log_) log_(failure_ + "; it is left as it is and not written over");
        return result;
    }
    std::optional<std::string> why = read.outcome == FileRead::Outcome::Read
                                         ? SaveCodec::Decode(read.text, record)
                                         : std::optional<std::string>("is too large");
    if (!why) {
        result.status = LoadStatus::Loaded;
        return result;
    }
    result.status = LoadStatus::Rejected;
    result.reason = *why;
    result.keptAs = AsideName(path_);
    std::error_code error;
    std::filesystem::rename(path_, result.keptAs, error);
    if (error) {
        // Without a place aside the file must at least not be overwritten: the game then plays
        // on without saving rather than destroy the player's bytes.
        result.keptAs.clear();
        blocked_ = true;
        failing_ = true;
        failure_ = "a damaged save could not be moved aside (" + error.message() + ")";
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
    if (!backups_.Due(std::time(nullptr))) return true;
    if (!RoomForBackup(text.size())) {
        if (!backupSkipped_ && log_) {
            log_("save backup skipped: it would leave less room than two saves need in " +
                 folder_.string());
        }
        backupSkipped_ = true;
        return true;
    }
    backupSkipped_ = false;
    if (!backups_.Keep(text) && log_) {
        log_("save backup could not be written in " + backups_.folder().string());
    }
    return true;
}

bool SaveStore::RoomForBackup(std::size_t bytes) const {
    const auto free = freeSpace ? freeSpace(folder_) : std::nullopt;
    return !free || *free >= OnDisk(bytes) * 3;  // the backup, then the next save beside the last
}

int SaveStore::WriteTemp(std::string_view text) {
    if (writeError != 0) return writeError;
    const int fd = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int cause = 0;
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            cause = wrote < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(wrote);
    }
    if (::close(fd) != 0 && cause == 0) cause = errno;
    return cause;
}

void SaveStore::NoteFailure(int cause) {
    const std::string why = std::strerror(cause);
    failure_ = "the save file cannot be written (" + why + ")";
    const auto at = now();
    if (!failing_) {
        if (log_) log_("save file could not be written (" + why + "); the last good save is kept");
        failureLoggedAt_ = at;
        failedSinceLog_ = 0;
        failing_ = true;
        return;
    }
    // Once a minute, not once a frame: a full disk must not also fill the log.
    ++failedSinceLog_;
    if (at - failureLoggedAt_ < kFailureLogInterval) return;
    if (log_) {
        log_("save file still cannot be written (" + why + "): " + std::to_string(failedSinceLog_) +
             " more attempts failed");
    }
    failureLoggedAt_ = at;
    failedSinceLog_ = 0;
}

bool SaveStore::WriteText(std::string_view text) {
    if (blocked_) return false;
    int cause = WriteTemp(text);
    if (cause == 0 && std::rename(tempPath_.c_str(), path_.c_str()) != 0) cause = errno;
    if (cause != 0) {
        ::unlink(tempPath_.c_str());
        NoteFailure(cause);
        return false;
    }
    ++writes_;
    bytesWritten_ += text.size();
    if (failing_ && log_) log_("save file written again");
    failing_ = false;
    failure_.clear();
    const auto at = now();
    if (!flushedOnce_ || at - lastFlushRequest_ >= kFlushInterval) {
        flushedOnce_ = true;
        lastFlushRequest_ = at;
        RequestFlush();
    }
    return true;
}

void SaveStore::RequestFlush() {
    if (asyncFlusher_) {
        asyncFlusher_();
        return;
    }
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
    writesAtFlushNow_ = writes_;
}

}  // namespace icefish
