// libFuzzer target: a save file, taken the whole way the game takes it at start (Base64, JSON,
// validation, consistency; and a file the loader accepts is read from disk, applied to the game
// and played for one frame).
//
// Beyond "no crash", two promises are checked: a file the game accepts plays a frame without
// undefined behaviour, and the save it then writes loads again to the same state.

#include <sodium.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/GameManager.h"
#include "core/SaveCodec.h"
#include "core/SaveStore.h"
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

// The last file text the mutator made and the JSON text it encodes. libFuzzer mutates its own
// output a few times in a row and then runs it, so the Base64 of most inputs (a third of a run's
// time) need not be read again: neither by the mutator nor by the loader, since such a text is
// by construction the standard Base64 of that JSON.
struct LastMutation {
    std::string text;
    std::string json;
};

LastMutation& Last() {
    static LastMutation last;
    return last;
}

// A save is Base64, so byte mutations of the file rarely get past the decoder into the members.
// Most mutations therefore go to the decoded JSON text (where the dictionary of member names
// helps), which is then encoded again; the rest mutate the file's bytes as they are.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
    // Kept between calls: clearing tens of kilobytes for each mutation cost more than the rest.
    static std::vector<unsigned char> json;
    static std::vector<char> text;
    LastMutation& last = Last();
    std::minstd_rand random(seed);
    const std::size_t jsonRoom = maxSize / 4 * 3;
    if (json.size() < std::max(jsonRoom, size / 4 * 3 + 3)) {
        json.resize(std::max(jsonRoom, size / 4 * 3 + 3));
    }
    std::size_t length = 0;
    bool decoded = false;
    if (std::string_view(reinterpret_cast<const char*>(data), size) == last.text) {
        length = last.json.size();
        std::memcpy(json.data(), last.json.data(), length);
        decoded = true;
    } else {
        decoded =
            sodium_base642bin(json.data(), json.size(), reinterpret_cast<const char*>(data), size,
                              nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL) == 0;
    }
    if (!decoded || length == 0 || length > jsonRoom || random() % 4 == 0) {
        last.text.clear();
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    length = LLVMFuzzerMutate(json.data(), length, jsonRoom);
    const std::size_t textSize = sodium_base64_ENCODED_LEN(length, sodium_base64_VARIANT_ORIGINAL);
    if (text.size() < textSize) text.resize(textSize);
    sodium_bin2base64(text.data(), textSize, json.data(), length, sodium_base64_VARIANT_ORIGINAL);
    const std::size_t textLength = textSize - 1;  // without the terminating zero
    std::memcpy(data, text.data(), textLength);
    last.text.assign(text.data(), textLength);
    last.json.assign(reinterpret_cast<const char*>(json.data()), length);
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
    const std::string_view fileText(reinterpret_cast<const char*>(data), size);
    PlayerData loaded = newGame;
    // Most inputs are refused here. What the game does with a refused file (moves it aside and
    // starts new) does not depend on its bytes, and the save tests cover it: only the files the
    // loader takes go on to the game, which costs a scene, files and a frame.
    const LastMutation& last = Last();
    const bool refused = fileText == last.text
                             ? SaveCodec::DecodeJson(last.json, loaded).has_value()
                             : SaveCodec::Decode(fileText, loaded).has_value();
    if (refused) return 0;

    const std::filesystem::path savePath = folder.path / SaveStore::kFileName;
    // A plain write: the file need not survive a power cut, and flushing it would slow the runs.
    if (!(std::ofstream(savePath, std::ios::binary) << fileText))
        Fail("cannot write the input file");
    PlayerData afterFrame;
    {
        engine::Scene scene;
        scene.application.persistentDataPath = folder.path;
        scene.clock.UseFakeTime({2026, 3, 10, 10, 0, 0});
        auto& gm = scene.CreateObject("GameManager").AddComponent<GameManager>();
        gm.saveEveryFrame = false;  // the write path is not under test; keep the folder quiet
        scene.Tick(1.0f / 30.0f);
        if (gm.playerData != loaded) Fail("the game did not take the decoded record");
        gm.CopyToRecord(afterFrame);
    }
    std::error_code error;
    if (!std::filesystem::remove(savePath, error)) Fail("an accepted file went away");

    SaveCodec codec;
    const std::string written(codec.Encode(afterFrame));
    PlayerData reread = newGame;
    if (const auto why = SaveCodec::Decode(written, reread)) {
        std::fprintf(stderr, "save fuzz: the next save would be refused: %s\n", why->c_str());
        std::abort();
    }
    if (reread != afterFrame) Fail("the next save does not read back the same");
    return 0;
}
