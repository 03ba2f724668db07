/*
 * Sets up one run of the game from its options and saves it at the end. The constructor opens the
 * log, attaches the log sinks, fills in the scene's services and builds the main scene last, so
 * that the objects built there find the seed, clock and settings in place. SaveOnExit works on
 * that same scene, and the destructor takes the scene down before the log file.
 */
#include "session/GameSession.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

#include "core/GameManager.h"
#include "core/SaveStore.h"
#include "engine/JsonLinesAnalyticsSink.h"
#include "engine/Scene.h"
#include "scene/MainScene.h"
#include "session/Culture.h"
#include "session/LogFile.h"
#include "session/Version.h"

namespace icefish {
namespace {

std::uint64_t SeedFromClock() {
    std::random_device device;
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // The device's value fills the upper 32 bits and the clock is mixed in over it, so runs begun
    // at different ticks differ even if the device repeats itself.
    return (static_cast<std::uint64_t>(device()) << 32) ^ static_cast<std::uint64_t>(ticks);
}

}  // namespace

std::optional<std::int64_t> GameOptions::FrameLimit() const {
    // A frame count wins over a time when both are given.
    if (frames) return *frames;
    // Part frames round up: 1.01 seconds is 30.3 frames and gives 31. The small subtraction keeps
    // a rounding error just above a whole number from adding a frame.
    if (seconds) return static_cast<std::int64_t>(std::ceil(*seconds * 30.0 - 1e-9));
    return std::nullopt;
}

GameSession::GameSession(const GameOptions& options) {
    logFile_ = std::make_unique<LogFile>(options.logFile.empty() ? options.dataDir / "icefish.log"
                                                                 : options.logFile);

    scene_ = std::make_unique<engine::Scene>();
    engine::Scene& scene = *scene_;
    // The file keeps every line; the terminal shows only what needs the player's eye, unless
    // they asked for everything.
    if (logFile_->isOpen()) {
        LogFile* file = logFile_.get();
        scene.log.AddSink([file](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Info) {
                file->Write(line);
            } else {
                file->Write(std::string(engine::Log::LevelName(level)) + ": " + std::string(line));
            }
        });
    }
    if (options.logToStderr) {
        const engine::LogLevel least =
            options.verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning;
        scene.log.AddSink([least](engine::LogLevel level, std::string_view line) {
            if (level < least) return;
            // A string_view need not end in a NUL, so the length is passed as the precision.
            std::fprintf(stderr, "icefish: %s: %.*s\n", engine::Log::LevelName(level),
                         static_cast<int>(line.size()), line.data());
        });
    }

    scene.application.persistentDataPath = options.dataDir;
    scene.application.version = kVersion;
    scene.application.numberFormat = UserNumberFormat();
    // A given seed is used as it is, zero included.
    scene.random.Seed(options.seed ? *options.seed : SeedFromClock());
    if (options.clock) scene.clock.UseFakeTime(*options.clock);
    scene.settings.Open(options.dataDir / "settings.json");
    engine::Clock* clock = &scene.clock;
    scene.analytics.SetSink(std::make_unique<engine::JsonLinesAnalyticsSink>(
        options.dataDir / "analytics.jsonl", [clock] { return clock->Now().ToText(); }));

    SceneOptions sceneOptions;
    sceneOptions.testMode = options.testMode;
    BuildMainScene(scene, sceneOptions);
}

std::optional<std::string> GameSession::SaveOnExit() {
    // Instance() takes no scene, so this session's scene is made current before the call.
    scene_->MakeCurrent();
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr || gm->saveStore() == nullptr) return std::nullopt;
    gm->SavePlayerDataToJson();
    // Asked after the save, so the answer covers this attempt. Without a manager or a store there
    // is nothing to save and no reason is returned.
    if (!gm->saveStore()->failing()) return std::nullopt;
    return gm->saveStore()->failure();
}

GameSession::~GameSession() {
    // The log sink holds a plain pointer to the log file, so the scene must go while the file
    // still exists.
    scene_.reset();
}

}  // namespace icefish
