/*
 * Builds the main scene on a fresh temp folder and steps it for benchmarks. The constructor
 * creates the folder, sets the scene's screen, paths, seed and clock, builds the game into it and
 * runs the warm-up frames; the destructor takes both down again. Between the two, callers change
 * the game through gm() and advance it with Frames.
 */
#include "bench/BenchGame.h"

#include <stdlib.h>

#include <algorithm>

#include <stdexcept>
#include <string>
#include <system_error>

#include "core/SaveStore.h"
#include "engine/JsonLinesAnalyticsSink.h"
#include "platform/headless/HeadlessRunner.h"
#include "scene/MainScene.h"

namespace icefish::bench {

BenchGame::BenchGame(BenchGameOptions options) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "icefish-bench-XXXXXX").string();
    // mkdtemp replaces the six X's in the string's own buffer, so afterwards pattern holds the
    // real folder name.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dataDir_ = pattern;

    scene_ = std::make_unique<engine::Scene>();
    engine::Scene& scene = *scene_;
    scene.screen.width = options.screenWidth;
    scene.screen.height = options.screenHeight;
    scene.application.persistentDataPath = dataDir_;
    scene.application.version = "bench";
    scene.random.Seed(options.seed);
    scene.clock.UseFakeTime(options.clock);
    scene.settings.Open(dataDir_ / "settings.json");
    // The sink's lambda keeps this raw pointer, so it must not be called once the scene is gone.
    engine::Clock* clock = &scene.clock;
    scene.analytics.SetSink(std::make_unique<engine::JsonLinesAnalyticsSink>(
        dataDir_ / "analytics.jsonl", [clock] { return clock->Now().ToText(); }));
    SceneOptions sceneOptions;
    sceneOptions.testMode = options.testMode;
    BuildMainScene(scene, sceneOptions);
    Frames(options.warmUpFrames);
}

BenchGame::~BenchGame() {
    scene_.reset();  // the save store flushes on the way out, so the folder goes after it
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(dataDir_, ignored);
}

GameManager& BenchGame::gm() {
    scene_->MakeCurrent();
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr || gm->saveStore() == nullptr) {
        throw std::runtime_error("no GameManager with a save store in the scene");
    }
    return *gm;
}

std::filesystem::path BenchGame::savePath() const {
    return dataDir_ / std::string(SaveStore::kFileName);
}

void BenchGame::SetGoldDigits(int digits) {
    mpz_class power;
    // Four digits give 10^3 = 1000, then 7000 + 333 = 7333; counts below 1 are treated as 1, which
    // gives 7.
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::max(digits, 1) - 1));
    gm().gold = power * 7 + power / 3;  // 7333...: digits of every kind
    Frames(2);
}

void BenchGame::Frames(int count) {
    for (int i = 0; i < count; ++i) scene_->Tick(platform::HeadlessRunner::kStep);
}

}  // namespace icefish::bench
