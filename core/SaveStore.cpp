#include "core/SaveStore.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "engine/Files.h"

namespace icefish {
namespace {

// The save file's bytes, or why there are none. A file too large for any save, and a FIFO, a
// device or a link in the save's name (never followed, never waited on) are damaged saves; a
// file that is there but cannot be read is not.
struct FileRead {
    enum class Outcome { Missing, Read, Unreadable, Damaged } outcome = Outcome::Missing;
    std::string text;
    std::string reason;
};

FileRead ReadSaveFile(const std::filesystem::path& path) {
    FileRead read;
    int failure = 0;
    auto text = engine::ReadOwnFile(path, engine::kMaxReadBytes, &failure);
    if (text) {
        read.outcome = FileRead::Outcome::Read;
        read.text = std::move(*text);
    } else if (failure == EFBIG) {
        read.outcome = FileRead::Outcome::Damaged;
        read.reason = "the file is too large for a save";
    } else if (failure == engine::kNotRegularFile) {
        read.outcome = FileRead::Outcome::Damaged;
        read.reason = "its name holds " + engine::KindOfFile(path) + ", not a regular file";
    } else if (failure != ENOENT) {
        read.outcome = FileRead::Outcome::Unreadable;
        read.reason = engine::ReadFailureText(failure);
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
      file_(path_),
      log_(std::move(log)),
      backups_(folder_),
      asyncFlusher_(PlatformFlusher()) {
    SameFolder();  // takes the folder's identity, when it is there
}

bool SaveStore::SameFolder() {
    struct stat info {};
    if (::stat(folder_.c_str(), &info) != 0) return true;  // gone: the write will say so
    const FolderIdentity found{static_cast<std::uintmax_t>(info.st_dev),
                               static_cast<std::uintmax_t>(info.st_ino)};
    if (!folderIdentity_) folderIdentity_ = found;
    if (*folderIdentity_ == found) return true;
    blocked_ = true;
    failing_ = true;
    failure_ = "the data folder was replaced while the game ran; this game no longer saves there";
    if (log_) {
        log_("another folder took the place of the data folder " + folder_.string() +
             " while the game ran; this game no longer saves there, so as not to write over "
             "another game's save");
    }
    return false;
}

std::optional<std::string> SaveStore::Unreadable(const std::filesystem::path& folder) {
    const FileRead read = ReadSaveFile(folder / kFileName);
    if (read.outcome != FileRead::Outcome::Unreadable) return std::nullopt;
    return read.reason;
}

void SaveStore::RemoveStaleTemps() const {
    // One process writes a folder, so a temp file found before the first save is left from a run
    // that died. Only plain files go: whatever else holds such a name is someone else's.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        if (engine::FileReplacer::IsTempName(entry.path().filename().string(), kFileName) &&
            entry.symlink_status(error).type() == std::filesystem::file_type::regular) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

SaveStore::LoadResult SaveStore::Load(PlayerData& record) {
    RemoveStaleTemps();
    lastLoad_ = LoadFile(record);
    if (lastLoad_.status == LoadStatus::Rejected) RestoreBackup(record, lastLoad_);
    return lastLoad_;
}

void SaveStore::RestoreBackup(PlayerData& record, LoadResult& result) {
    for (const SaveBackups::Backup& backup : backups_.List()) {
        int failure = 0;
        const auto text = engine::ReadOwnFile(backup.path, engine::kMaxReadBytes, &failure);
        const auto why = text ? SaveCodec::Decode(*text, record)
                              : std::optional<std::string>(engine::ReadFailureText(failure));
        if (why) {
            if (log_) {
                log_("save backup " + backup.path.string() + " does not load either: " + *why);
            }
            continue;
        }
        result.status = LoadStatus::Restored;
        result.restored = backup;
        // In the save's place at once, so that a run that ends before its first save still
        // starts from it next time. A store that may not write keeps it in the game only.
        const bool written = WriteText(*text);
        if (log_) {
            log_("save restored from the backup of " + backup.time + " (" + backup.path.string() +
                 (written ? ")" : "); it is played but could not be written as the save"));
        }
        return;
    }
    if (log_) log_("no backup of the save loads; a new game begins");
}

SaveStore::LoadResult SaveStore::LoadFile(PlayerData& record) {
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
                                         : std::optional<std::string>(read.reason);
    if (!why) {
        result.status = LoadStatus::Loaded;
        return result;
    }
    result.status = LoadStatus::Rejected;
    result.reason = *why;
    std::error_code error;
    result.keptAs = engine::MoveAside(path_, error);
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
    std::string why;
    if (!backups_.Keep(text, std::time(nullptr), &why) && log_) {
        log_("save backup could not be written in " + backups_.folder().string() + " (" + why +
             ")");
    }
    return true;
}

bool SaveStore::RoomForBackup(std::size_t bytes) const {
    const auto free = freeSpace ? freeSpace(folder_) : std::nullopt;
    return !free || *free >= OnDisk(bytes) * 3;  // the backup, then the next save beside the last
}

void SaveStore::NoteFailure(const std::string& why) {
    failure_ = "the save file cannot be written (" + why + ")";
    const auto at = now();
    if (!failing_) {
        // A folder deleted under the game takes the last save with it.
        std::error_code error;
        const bool kept =
            std::filesystem::is_regular_file(std::filesystem::symlink_status(path_, error));
        if (log_) {
            log_("save file could not be written (" + why + ")" +
                 (kept ? "; the last good save is kept" : "; there is no save on the disk now"));
        }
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
    if (blocked_ || !SameFolder()) return false;
    const std::optional<std::string> why =
        writeError != 0 ? std::optional<std::string>(std::strerror(writeError))
                        : file_.Replace(text);
    if (why) {
        NoteFailure(*why);
        return false;
    }
    ++writes_;
    bytesWritten_ += text.size();
    if (failing_ && log_) log_("save file written again");
    failing_ = false;
    failure_.clear();
    if (asyncFlusher_) {
        // The platform's copy is the only durable one: it hears of every write and paces its
        // copies itself.
        asyncFlusher_();
    }
    return true;
}

}  // namespace icefish
