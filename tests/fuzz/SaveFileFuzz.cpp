// libFuzzer target: a save file on disk, taken the whole way the game takes it at start (read,
// Base64, JSON, validation, consistency, applied to the game, one frame played on it).
//
// Beyond "no crash", two promises are checked: a file the game accepts plays a frame without
// undefined behaviour, and the save it then writes loads again to the same state.

#include <sodium.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/GameManager.h"
#include "core/SaveCodec.h"
#include "core/SaveStore.h"
#include "engine/Files.h"
#include "engine/Scene.h"

namespace {

using icefish::GameManager;
using icefish::PlayerData;
using icefish::SaveCodec;
using icefish::SaveStore;

// One data folder per fuzzing process (-jobs runs several), removed at exit.
struct DataFolder {
    DataFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "icefish-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "save fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

// A save is Base64, so byte mutations of the file rarely get past the decoder into the members.
// Most mutations therefore go to the decoded JSON text (where the dictionary of member names
// helps), which is then encoded again; the rest mutate the file's bytes as they are.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
    std::minstd_rand random(seed);
    const std::size_t jsonRoom = maxSize / 4 * 3;
    std::vector<unsigned char> json(size / 4 * 3 + 3);
    std::size_t length = 0;
    const bool decoded =
        sodium_base642bin(json.data(), json.size(), reinterpret_cast<const char*>(data), size,
                          nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL) == 0;
    if (!decoded || length == 0 || length > jsonRoom || random() % 4 == 0) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    json.resize(jsonRoom);
    length = LLVMFuzzerMutate(json.data(), length, jsonRoom);
    std::vector<char> text(sodium_base64_ENCODED_LEN(length, sodium_base64_VARIANT_ORIGINAL));
    sodium_bin2base64(text.data(), text.size(), json.data(), length,
                      sodium_base64_VARIANT_ORIGINAL);
    const std::size_t textLength = text.size() - 1;  // without the terminating zero
    std::memcpy(data, text.data(), textLength);
    return textLength;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static DataFolder folder;
    static const PlayerData newGame = [] {
        // As the game builds it on the fuzz run's clock, so that a file lacking members loads
        // into exactly what the game itself starts from.
        PlayerData record = GameManager::NewGameRecord();
        record.NowConnectTime = "2026-03-10 10:00:00";
        return record;
    }();
    const std::filesystem::path savePath = folder.path / SaveStore::kFileName;
    const std::string_view fileText(reinterpret_cast<const char*>(data), size);
    if (!engine::WriteFileAtomic(savePath, fileText)) Fail("cannot write the input file");

    PlayerData loaded = newGame;
    const bool accepted = !SaveCodec::Decode(fileText, loaded).has_value();

    PlayerData afterFrame;
    {
        engine::Scene scene;
        scene.application.persistentDataPath = folder.path;
        scene.clock.UseFakeTime({2026, 3, 10, 10, 0, 0});
        auto& gm = scene.CreateObject("GameManager").AddComponent<GameManager>();
        gm.saveEveryFrame = false;  // the write path is not under test; keep the folder quiet
        scene.Tick(1.0f / 30.0f);
        if (accepted && gm.playerData != loaded) Fail("the game did not take the decoded record");
        gm.CopyToRecord(afterFrame);
    }

    // A rejected file is moved aside, never left in place or lost.
    std::error_code error;
    const bool stillThere = std::filesystem::exists(savePath, error);
    if (accepted != stillThere) Fail(accepted ? "an accepted file went away" : "a bad file stayed");
    std::vector<std::filesystem::path> leftovers;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path, error)) {
        leftovers.push_back(entry.path());
    }
    for (const auto& path : leftovers) std::filesystem::remove(path, error);

    if (accepted) {
        SaveCodec codec;
        const std::string written(codec.Encode(afterFrame));
        PlayerData reread = newGame;
        if (const auto why = SaveCodec::Decode(written, reread)) {
            std::fprintf(stderr, "save fuzz: the next save would be refused: %s\n", why->c_str());
            std::abort();
        }
        if (reread != afterFrame) Fail("the next save does not read back the same");
    }
    return 0;
}
