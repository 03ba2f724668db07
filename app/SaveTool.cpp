#include "app/SaveTool.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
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

// Reads and validates the save; prints the reason and returns nothing when it fails.
std::optional<PlayerData> ReadSave(const std::filesystem::path& dataDir) {
    const std::filesystem::path path = SavePath(dataDir);
    const auto text = engine::ReadFile(path);
    if (!text) {
        std::fprintf(stderr, "no readable save at %s\n", path.c_str());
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
    const auto current = engine::ReadFile(SavePath(dataDir));
    if (!current) return true;
    const auto kept = SaveBackups(dataDir).Keep(*current);
    if (!kept) {
        std::fprintf(stderr, "cannot keep the current save as a backup; the save is unchanged\n");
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
    if (const auto why = engine::ReplaceFile(file, json)) {
        std::fprintf(stderr, "cannot write %s: %s\n", file.c_str(), why->c_str());
        return 1;
    }
    std::printf("exported the save to %s\n", file.c_str());
    return 0;
}

int SaveImport(const std::filesystem::path& dataDir, const std::filesystem::path& file) {
    const bool piped = file == kStandardStream;
    const auto json = piped ? ReadStandardInput() : engine::ReadFile(file);
    if (!json) {
        std::fprintf(stderr, "cannot read %s\n", piped ? "standard input" : file.c_str());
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
        const auto text = engine::ReadFile(list[i].path);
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
    const auto text = engine::ReadFile(backup.path);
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
