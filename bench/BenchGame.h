#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "core/GameManager.h"
#include "engine/DateTime.h"
#include "engine/Scene.h"

namespace icefish::bench {

struct BenchGameOptions {
    bool testMode = false;
    std::uint64_t seed = 12345;
    engine::LocalDateTime clock{2026, 3, 10, 10, 0, 0};
    int screenWidth = 720;
    int screenHeight = 1520;
    // Frames run before timing starts: the first save creates the file and starts the flush
    // thread, which a steady frame no longer pays for.
    int warmUpFrames = 30;
};

// The real main scene on the headless platform, like the tests build it: a fixed seed, a fake
// clock and a data folder of its own under the temp folder, removed with the object. The folder
// is on the same file system as a real save, so file timings compare.
class BenchGame {
public:
    explicit BenchGame(BenchGameOptions options = {});
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    engine::Scene& scene() { return *scene_; }
    GameManager& gm();
    const std::filesystem::path& dataDir() const { return dataDir_; }
    std::filesystem::path savePath() const;

    // Runs frames of the headless platform's fixed step.
    void Frames(int count);
    // Gives the game gold of that many decimal digits, and runs the frames that show and save it.
    void SetGoldDigits(int digits);

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Scene> scene_;
};

}  // namespace icefish::bench
