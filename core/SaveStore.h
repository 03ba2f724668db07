#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/PlayerData.h"
#include "core/SaveBackups.h"
#include "core/SaveCodec.h"
#include "engine/FileReplacer.h"

namespace icefish {

// The save file on disk.
//
// Every save is durable before it is visible: the whole text goes into a new temp file, reaches
// the disk, and only then is renamed over "playerData.json", whose folder is flushed after it
// (engine::FileReplacer). So the file always holds a finished frame, whatever moment the game
// dies, and a power cut leaves the last save that was on the disk, never an empty file. A failed
// save leaves the last good file whole.
//
// Saves also keep backups by the wall clock (see SaveBackups), but never one that would leave
// less free room than two saves need.
//
// A file that fails to load is moved aside as "playerData.json.bad-<time>"; the player's bytes
// are never overwritten or deleted. The newest backup that loads then takes its place; only
// when none does is the game a new one. A file that cannot be read at all (permissions, an I/O
// error) is not damaged: it is left where it is, and this store never writes over it.
//
// One game writes a folder (FolderLock). Should another folder take the data folder's place while
// the game runs (it was moved or deleted, and another game made a new one), the store stops
// writing rather than write over that game's save.
class SaveStore {
public:
    using Logger = std::function<void(std::string_view)>;
    using SteadyClock = std::chrono::steady_clock;
    // Makes the written file durable where writing a file does not (the browser's storage).
    using Flusher = std::function<void()>;

    static constexpr std::string_view kFileName = "playerData.json";
    static constexpr std::chrono::seconds kFailureLogInterval{60};

    SaveStore(std::filesystem::path folder, Logger log);
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    const std::filesystem::path& path() const { return path_; }

    // Restored: the save was rejected and a backup took its place; Rejected: no backup loaded
    // either, and the record is left as it was (a new game).
    enum class LoadStatus { NoFile, Loaded, Restored, Rejected, Unreadable };
    struct LoadResult {
        LoadStatus status = LoadStatus::NoFile;
        std::string reason;            // why a file was rejected or could not be read
        std::filesystem::path keptAs;  // where a rejected file was moved
        std::optional<SaveBackups::Backup> restored;  // the backup brought back
    };
    // Reads and validates the file into the record (members the file lacks keep their values).
    // A rejected file is moved aside, and the newest backup that loads is read into the record
    // and written in its place; without one the record is left as it was. Temp files that a
    // killed run left behind are removed first.
    LoadResult Load(PlayerData& record);
    // What the last Load found, for the game to tell the player.
    const LoadResult& lastLoad() const { return lastLoad_; }
    // Why the save in `folder` cannot be read, if it exists and cannot; a missing file is fine.
    static std::optional<std::string> Unreadable(const std::filesystem::path& folder);

    // Encodes and writes the record, and keeps a backup when one is due. Returns false when the
    // write failed; the old file stands.
    bool Save(const PlayerData& record);
    // Writes ready-made file text the same way (without a backup).
    bool WriteText(std::string_view text);
    // Every store made afterwards also asks `flusher` to make its writes durable, after every
    // write (the platform paces its copies). For a platform whose files live in memory and
    // reach its storage asynchronously (the browser).
    static void SetPlatformFlusher(Flusher flusher) { PlatformFlusher() = std::move(flusher); }

    // Whether the last write failed, and why (until a write succeeds again).
    bool failing() const { return failing_; }
    const std::string& failure() const { return failure_; }

    // The saves written (renamed over the file) and their bytes, since this store was made.
    std::uint64_t writes() const { return writes_; }
    std::uint64_t bytesWritten() const { return bytesWritten_; }

    SaveCodec& codec() { return codec_; }
    SaveBackups& backups() { return backups_; }

    // Seams for tests: the clock of the failure log, the free room of the
    // folder in bytes (nothing when unknown), and an error every write should fail with (0:
    // none), as a full disk would.
    std::function<SteadyClock::time_point()> now = SteadyClock::now;
    std::function<std::optional<std::uintmax_t>(const std::filesystem::path&)> freeSpace;
    int writeError = 0;

private:
    LoadResult LoadFile(PlayerData& record);
    // Reads the newest backup that loads into the record and writes it as the save.
    void RestoreBackup(PlayerData& record, LoadResult& result);
    void NoteFailure(const std::string& why);
    bool RoomForBackup(std::size_t bytes) const;
    void RemoveStaleTemps() const;
    static Flusher& PlatformFlusher() {
        static Flusher flusher;
        return flusher;
    }

    std::filesystem::path folder_;
    std::filesystem::path path_;
    engine::FileReplacer file_;
    Logger log_;
    SaveCodec codec_;
    SaveBackups backups_;
    LoadResult lastLoad_;
    bool failing_ = false;
    std::string failure_;
    std::uint64_t failedSinceLog_ = 0;
    SteadyClock::time_point failureLoggedAt_{};
    std::uint64_t writes_ = 0;
    std::uint64_t bytesWritten_ = 0;
    bool backupSkipped_ = false;
    bool blocked_ = false;  // a file that could not be moved aside or read: never write over it
    // The folder as the file system knows it, from the first look on: another in its place is
    // not this game's.
    struct FolderIdentity {
        std::uintmax_t device = 0;
        std::uintmax_t inode = 0;
        bool operator==(const FolderIdentity&) const = default;
    };
    std::optional<FolderIdentity> folderIdentity_;
    // Whether the folder is still the one this store began with; a new one blocks the store.
    bool SameFolder();

    Flusher asyncFlusher_;
};

}  // namespace icefish
