#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/GameManager.h"
#include "engine/DateTime.h"
#include "engine/Scene.h"

namespace icefish::testing {

// A folder under /tmp that is removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct TestGameOptions {
    bool testMode = false;
    std::uint64_t seed = 12345;
    engine::LocalDateTime clock{2026, 3, 10, 10, 0, 0};
    int screenWidth = 720;
    int screenHeight = 1520;
};

// A game with the test stock: rich in every currency and past its tutorial.
inline TestGameOptions TestMode() {
    TestGameOptions options;
    options.testMode = true;
    return options;
}

// The real main scene on the headless platform: a fixed seed, a fake clock and a temporary
// data folder. Frames run at the fixed step of the headless platform.
class TestGame {
public:
    explicit TestGame(TestGameOptions options = {});
    ~TestGame();

    engine::Scene& scene() { return *scene_; }
    GameManager& gm();
    const std::filesystem::path& dataDir() const { return folder_.path(); }
    std::filesystem::path savePath() const;
    // The record in the save file as it stands; a new game's, with a test failure, when the
    // file does not load.
    PlayerData SavedRecord() const;

    // Runs frames of 1/30 s.
    void Frames(int count = 1);
    // Runs frames for a span of game time.
    void Seconds(float seconds);
    // Taps a control by name like the automation script, then runs one frame. Fails the test
    // when the control is missing, ambiguous or hidden.
    void Tap(const std::string& control);
    // Whether a control exists, is shown, and would react to a tap.
    bool CanTap(const std::string& control);
    engine::GameObject& Object(const std::string& path);

    // Ends this run (the save is flushed) and starts the game again on the same data folder,
    // with the fake clock at `clock`, or where it stood.
    void Restart(const engine::LocalDateTime& clock);
    void Restart();

private:
    void Build();
    void Quit();

    TestGameOptions options_;
    TempFolder folder_;
    std::unique_ptr<engine::Scene> scene_;
};

// Whether a refused click's message says that `control` is covered by `holder` or by anything
// `holder` holds: what the player sees lies over it, whichever of its objects is on top there.
bool CoveredBy(std::string_view message, std::string_view control, std::string_view holder);

}  // namespace icefish::testing
