#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "core/PlayerData.h"
#include "core/SaveBackups.h"
#include "core/SaveCodec.h"

namespace icefish {

// The save file on disk.
//
// Every save writes the whole text to a temp file of this process ("playerData.json.tmp-<pid>")
// and renames it over "playerData.json", so the file always holds a finished frame, whatever
// moment the game dies. A temp file whose write or close failed is never renamed, and a failed
// save leaves the last good file whole. The file is flushed to the disk (with its folder) on a
// thread of its own, so a frame never waits for the disk: after the first save of a new file,
// then about every five seconds, and at the end, synchronously.
//
// Saves also keep backups by the wall clock (see SaveBackups), but never one that would leave
// less free room than two saves need.
//
// A file that fails to load is moved aside as "playerData.json.bad-<time>"; the player's bytes
// are never overwritten or deleted. A file that cannot be read at all (permissions, an I/O
// error) is not damaged: it is left where it is, and this store never writes over it.
class SaveStore {
public:
    using Logger = std::function<void(std::string_view)>;
    using SteadyClock = std::chrono::steady_clock;
    // Makes the written file durable somewhere else than through the flush thread.
    using Flusher = std::function<void()>;

    static constexpr std::string_view kFileName = "playerData.json";
    static constexpr std::chrono::seconds kFlushInterval{5};
    static constexpr std::chrono::seconds kFailureLogInterval{60};

    SaveStore(std::filesystem::path folder, Logger log);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    const std::filesystem::path& path() const { return path_; }
    const std::filesystem::path& tempPath() const { return tempPath_; }

    enum class LoadStatus { NoFile, Loaded, Rejected, Unreadable };
    struct LoadResult {
        LoadStatus status = LoadStatus::NoFile;
        std::string reason;            // why a file was rejected or could not be read
        std::filesystem::path keptAs;  // where a rejected file was moved
    };
    // Reads and validates the file into the record (members the file lacks keep their values).
    // A rejected file is moved aside and the record is left as it was. Temp files that a killed
    // run left behind are removed first.
    LoadResult Load(PlayerData& record);
    // Why the save in `folder` cannot be read, if it exists and cannot; a missing file is fine.
    static std::optional<std::string> Unreadable(const std::filesystem::path& folder);

    // Encodes and writes the record, and keeps a backup when one is due. Returns false when the
    // write failed; the old file stands.
    bool Save(const PlayerData& record);
    // Writes ready-made file text the same way (without a backup).
    bool WriteText(std::string_view text);
    // Flushes the current file and its folder to the disk before returning.
    void FlushNow();
    // Every store made afterwards hands its background flushes, at the same moments, to
    // `flusher` instead of a thread: for a platform without threads, whose storage is made
    // durable asynchronously.
    static void SetPlatformFlusher(Flusher flusher) { PlatformFlusher() = std::move(flusher); }

    // Whether the last write failed, and why (until a write succeeds again).
    bool failing() const { return failing_; }
    const std::string& failure() const { return failure_; }

    // The saves written (renamed over the file) and their bytes, since this store was made.
    std::uint64_t writes() const { return writes_; }
    std::uint64_t bytesWritten() const { return bytesWritten_; }

    SaveCodec& codec() { return codec_; }
    SaveBackups& backups() { return backups_; }

    // Seams for tests: the clock of the flushes and the failure log, the free room of the
    // folder in bytes (nothing when unknown), and an error every write should fail with (0:
    // none), as a full disk would.
    std::function<SteadyClock::time_point()> now = SteadyClock::now;
    std::function<std::optional<std::uintmax_t>(const std::filesystem::path&)> freeSpace;
    int writeError = 0;

private:
    int WriteTemp(std::string_view text);  // 0, or the errno it failed with
    void NoteFailure(int cause);
    bool RoomForBackup(std::size_t bytes) const;
    void RemoveStaleTemps() const;
    static Flusher& PlatformFlusher() {
        static Flusher flusher;
        return flusher;
    }
    void RequestFlush();
    void FlushLoop();
    void SyncToDisk();

    std::filesystem::path folder_;
    std::filesystem::path path_;
    std::filesystem::path tempPath_;
    Logger log_;
    SaveCodec codec_;
    SaveBackups backups_;
    bool failing_ = false;
    std::string failure_;
    std::uint64_t failedSinceLog_ = 0;
    SteadyClock::time_point failureLoggedAt_{};
    std::uint64_t writes_ = 0;
    std::uint64_t bytesWritten_ = 0;
    bool backupSkipped_ = false;
    bool blocked_ = false;  // a file that could not be moved aside or read: never write over it

    SteadyClock::time_point lastFlushRequest_{};
    bool flushedOnce_ = false;
    std::optional<std::uint64_t> writesAtFlushNow_;  // the writes the last FlushNow covered
    std::mutex mutex_;
    std::condition_variable wake_;
    bool flushWanted_ = false;
    bool stopping_ = false;
    std::thread flusher_;
    Flusher asyncFlusher_;
};

}  // namespace icefish
