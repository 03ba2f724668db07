#include "app/SaveTool.h"

#include <cstdio>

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
    if (!engine::WriteFileAtomic(file, SaveCodec::ToJson(*record) + "\n")) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        return 1;
    }
    std::printf("exported the save to %s\n", file.c_str());
    return 0;
}

int SaveImport(const std::filesystem::path& dataDir, const std::filesystem::path& file) {
    const auto json = engine::ReadFile(file);
    if (!json) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return 1;
    }
    PlayerData record = GameManager::NewGameRecord();
    if (const auto why = SaveCodec::DecodeJson(*json, record)) {
        std::fprintf(stderr, "%s is not a valid save: %s\n", file.c_str(), why->c_str());
        return 1;
    }
    if (const auto current = engine::ReadFile(SavePath(dataDir))) {
        const auto kept = SaveBackups(dataDir).Keep(*current);
        if (!kept) {
            std::fprintf(stderr, "cannot keep the current save as a backup; nothing imported\n");
            return 1;
        }
        std::printf("the previous save is kept as %s\n", kept->c_str());
    }
    SaveStore store(dataDir, {});
    if (!store.Save(record)) {
        std::fprintf(stderr, "cannot write the save in %s\n", dataDir.c_str());
        return 1;
    }
    store.FlushNow();
    std::printf("imported %s\n", file.c_str());
    return 0;
}

}  // namespace icefish
