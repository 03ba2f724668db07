#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "core/PlayerData.h"
#include "core/SaveBackups.h"
#include "core/SaveCodec.h"

namespace icefish {

// The save file on disk.
//
// Every save writes the whole text to "playerData.json.tmp" and renames it over
// "playerData.json", so the file always holds a finished frame, whatever moment the game dies.
// A temp file whose write or close failed is never renamed. The file is flushed to the disk
// (with its folder) on a thread of its own, so a frame never waits for the disk: after the first
// save of a new file, then about every five seconds, and at the end, synchronously.
//
// Each save that enters another five minutes of play time is also kept in "backups" (a copy of
// the text just written; see SaveBackups).
//
// A file that fails to load is moved aside as "playerData.json.bad-<time>"; the player's bytes
// are never overwritten or deleted.
class SaveStore {
public:
    using Logger = std::function<void(std::string_view)>;

    static constexpr std::string_view kFileName = "playerData.json";
    static constexpr std::chrono::seconds kFlushInterval{5};

    SaveStore(std::filesystem::path folder, Logger log);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    const std::filesystem::path& path() const { return path_; }

    enum class LoadStatus { NoFile, Loaded, Rejected };
    struct LoadResult {
        LoadStatus status = LoadStatus::NoFile;
        std::string reason;            // why a file was rejected
        std::filesystem::path keptAs;  // where a rejected file was moved
    };
    // Reads and validates the file into the record (members the file lacks keep their values).
    // A rejected file is moved aside and the record is left as it was.
    LoadResult Load(PlayerData& record);

    // Encodes and writes the record, and keeps a backup when one is due. Returns false when the
    // write failed; the old file stands.
    bool Save(const PlayerData& record);
    // Writes ready-made file text the same way.
    bool WriteText(std::string_view text);
    // Flushes the current file and its folder to the disk before returning.
    void FlushNow();

    SaveCodec& codec() { return codec_; }
    SaveBackups& backups() { return backups_; }

private:
    bool WriteTemp(std::string_view text);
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
    bool blocked_ = false;  // a rejected file could not be moved aside: never write over it

    std::chrono::steady_clock::time_point lastFlushRequest_{};
    bool flushedOnce_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool flushWanted_ = false;
    bool stopping_ = false;
    std::thread flusher_;
};

}  // namespace icefish
