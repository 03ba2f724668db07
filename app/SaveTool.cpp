#include "app/SaveTool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "core/GameManager.h"
#include "core/SaveBackups.h"
#include "core/SaveCodec.h"
#include "core/SaveStore.h"
#include "engine/Files.h"

namespace icefish {
namespace {

std::filesystem::path SavePath(const std::filesystem::path& dataDir) {
    return dataDir / SaveStore::kFileName;
}

// Reads and validates the save; prints the reason and returns nothing when it fails. The save is
// read as the game reads it: never through a link, never waiting on a FIFO.
std::optional<PlayerData> ReadSave(const std::filesystem::path& dataDir) {
    const std::filesystem::path path = SavePath(dataDir);
    int failure = 0;
    const auto text = engine::ReadOwnFile(path, engine::kMaxReadBytes, &failure);
    if (!text) {
        if (failure == engine::kNotRegularFile) {
            std::fprintf(stderr, "the save would not load: %s holds %s, not a regular file\n",
                         path.c_str(), engine::KindOfFile(path).c_str());
        } else {
            std::fprintf(stderr, "no readable save at %s (%s)\n", path.c_str(),
                         engine::ReadFailureText(failure).c_str());
        }
        return std::nullopt;
    }
    PlayerData record = GameManager::NewGameRecord();
    if (const auto why = SaveCodec::Decode(*text, record)) {
        std::fprintf(stderr, "the save would not load: %s\n", why->c_str());
        return std::nullopt;
    }
    return record;
}

// Keeps the current save, if there is one, as a backup; false (with the reason printed) when
// that fails, and nothing may replace the save.
bool KeepCurrentSave(const std::filesystem::path& dataDir) {
    const auto current = engine::ReadOwnFile(SavePath(dataDir));
    if (!current) return true;
    std::string why;
    const auto kept = SaveBackups(dataDir).Keep(*current, std::time(nullptr), &why);
    if (!kept) {
        std::fprintf(stderr,
                     "cannot keep the current save as a backup (%s); the save is unchanged\n",
                     why.c_str());
        return false;
    }
    std::printf("the previous save is kept as %s\n", kept->c_str());
    return true;
}

constexpr const char* kStandardStream = "-";
std::optional<std::string> ReadStandardInput() {
    // As much as a save file may hold.
    return engine::ReadAll(STDIN_FILENO);
}

// Writes an export where the player asked. A regular file (or none yet) is replaced durably,
// through a link that leads to one; a FIFO or a device (a terminal, /dev/stdout) is written into,
// as a shell's redirection would, without waiting for a FIFO that nobody reads; anything else is
// refused. Nothing is renamed over what is not a regular file.
std::optional<std::string> WriteExport(const std::filesystem::path& file, std::string_view bytes) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return engine::ReplaceFile(file, bytes);
    if (S_ISREG(info.st_mode)) {
        // Through a link, the file it leads to is replaced and the link stays.
        std::error_code error;
        const std::filesystem::path target = std::filesystem::canonical(file, error);
        if (error) return error.message();
        return engine::ReplaceFile(target, bytes);
    }
    if (!S_ISFIFO(info.st_mode) && !S_ISCHR(info.st_mode)) {
        return "it is " + engine::KindOfFile(file) + ", which cannot be written into";
    }
    const int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENXIO ? std::string("nothing reads from it") : std::strerror(errno);
    }
    // Open: from here on a write waits for the reader, as any writer into a pipe does.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    int cause = engine::WriteAll(fd, bytes);
    if (::close(fd) != 0 && cause == 0) cause = errno;
    if (cause != 0) return std::strerror(cause);
    return std::nullopt;
}

std::string PlayTimeText(float seconds) {
    const auto whole = static_cast<long long>(std::clamp(seconds, 0.0f, 1e15f));
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60,
                  whole % 60);
    return text;
}

}  // namespace

int SaveShow(const std::filesystem::path& dataDir) {
    const auto record = ReadSave(dataDir);
    if (!record) return 1;
    std::printf("%s\n", SaveCodec::ToJson(*record).c_str());
    return 0;
}

int SaveCheck(const std::filesystem::path& dataDir) {
    if (!ReadSave(dataDir)) return 1;
    std::printf("the save at %s loads\n", SavePath(dataDir).c_str());
    return 0;
}

int SaveExport(const std::filesystem::path& dataDir, const std::filesystem::path& file) {
    const auto record = ReadSave(dataDir);
    if (!record) return 1;
    const std::string json = SaveCodec::ToJson(*record) + "\n";
    if (file == kStandardStream) {
        // Standard output carries the JSON alone, so it can be piped.
        const bool written = std::fwrite(json.data(), 1, json.size(), stdout) == json.size() &&
                             std::fflush(stdout) == 0;
        if (!written) std::fprintf(stderr, "cannot write the save to standard output\n");
        return written ? 0 : 1;
    }
    if (const auto why = WriteExport(file, json)) {
        std::fprintf(stderr, "cannot write %s: %s\n", file.c_str(), why->c_str());
        return 1;
    }
    std::printf("exported the save to %s\n", file.c_str());
    return 0;
}

int SaveImport(const std::filesystem::path& dataDir, const std::filesystem::path& file) {
    const bool piped = file == kStandardStream;
    int failure = 0;
    const auto json =
        piped ? ReadStandardInput() : engine::ReadFile(file, engine::kMaxReadBytes, &failure);
    if (!json) {
        std::fprintf(stderr, "cannot read %s (%s)\n", piped ? "standard input" : file.c_str(),
                     failure == engine::kNotRegularFile
                         ? "not a regular file; - reads standard input"
                         : engine::ReadFailureText(failure).c_str());
        return 1;
    }
    PlayerData record = GameManager::NewGameRecord();
    if (const auto why = SaveCodec::DecodeJson(*json, record)) {
        std::fprintf(stderr, "%s is not a valid save: %s\n", file.c_str(), why->c_str());
        return 1;
    }
    if (!KeepCurrentSave(dataDir)) return 1;
    SaveStore store(dataDir, {});
    if (!store.Save(record)) {
        std::fprintf(stderr, "cannot write the save in %s\n", dataDir.c_str());
        return 1;
    }
    std::printf("imported %s\n", piped ? "the save from standard input" : file.c_str());
    return 0;
}

int SaveListBackups(const std::filesystem::path& dataDir) {
    const SaveBackups backups(dataDir);
    const auto list = backups.List();
    if (list.empty()) {
        std::printf("no backups in %s\n", backups.folder().c_str());
        return 0;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::printf("%zu  %s  ", i + 1, list[i].time.c_str());
        PlayerData record = GameManager::NewGameRecord();
        const auto text = engine::ReadOwnFile(list[i].path);
        const auto why =
            text ? SaveCodec::Decode(*text, record) : std::optional<std::string>("cannot be read");
        if (why) {
            std::printf("damaged: %s\n", why->c_str());
        } else {
            std::printf("level %d  gold %s  played %s\n", record.userLevel, record.gold.c_str(),
                        PlayTimeText(record.playTime).c_str());
        }
    }
    return 0;
}

int SaveRestore(const std::filesystem::path& dataDir, int number) {
    const auto list = SaveBackups(dataDir).List();
    if (number < 1 || static_cast<std::size_t>(number) > list.size()) {
        std::fprintf(stderr, "there is no backup %d (there are %zu)\n", number, list.size());
        return 1;
    }
    const SaveBackups::Backup& backup = list[static_cast<std::size_t>(number - 1)];
    // Read before the current save is kept: keeping it may rotate this very backup away.
    const auto text = engine::ReadOwnFile(backup.path);
    PlayerData record = GameManager::NewGameRecord();
    const auto why =
        text ? SaveCodec::Decode(*text, record) : std::optional<std::string>("cannot be read");
    if (why) {
        std::fprintf(stderr, "backup %d is damaged (%s); nothing restored\n", number, why->c_str());
        return 1;
    }
    if (!KeepCurrentSave(dataDir)) return 1;
    SaveStore store(dataDir, {});
    if (!store.WriteText(*text)) {
        std::fprintf(stderr, "cannot write the save in %s\n", dataDir.c_str());
        return 1;
    }
    std::printf("restored backup %d of %s\n", number, backup.time.c_str());
    return 0;
}

}  // namespace icefish
