/*
 * Turns the game options into a running scene and keeps the log file open beside it. The
 * constructor attaches the log sinks first, then sets up the version, random seed, clock, settings
 * and analytics, and builds the main scene last, when all of these are in place. The log sink uses
 * the file without owning it, so the scene must be destroyed before the file is closed.
 */
#include "app/GameSession.h"

#include <chrono>
#include <cmath>
#include <random>
#include <system_error>

#include "app/Culture.h"
#include "engine/JsonLinesAnalyticsSink.h"
#include "engine/Scene.h"
#include "scene/MainScene.h"

#ifndef ICEFISH_VERSION
#define ICEFISH_VERSION "0.0.0"
#endif

namespace icefish {
namespace {

// 4 MiB, or 4,194,304 bytes.
constexpr std::uintmax_t kLogFileLimit = 4u << 20;

std::uint64_t SeedFromClock() {
    std::random_device device;
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return (static_cast<std::uint64_t>(device()) << 32) ^ static_cast<std::uint64_t>(ticks);
}

}  // namespace

std::optional<std::int64_t> GameOptions::FrameLimit() const {
    if (frames) return *frames;
    // Counts 30 frames to the second and rounds up: 0.05 s gives 1.5, so 2 frames. The tiny
    // subtraction stops a product a hair above a whole number from costing an extra frame.
    if (seconds) return static_cast<std::int64_t>(std::ceil(*seconds * 30.0 - 1e-9));
    return std::nullopt;
}

GameSession::GameSession(const GameOptions& options) {
    const std::filesystem::path logPath = options.dataDir / "icefish.log";
    std::error_code error;
    // For a missing file file_size returns the largest possible value, so the error must be tested
    // as well.
    if (std::filesystem::file_size(logPath, error) > kLogFileLimit && !error) {
        std::filesystem::rename(logPath, std::filesystem::path(logPath) += ".1", error);
    }
    logFile_.reset(std::fopen(logPath.c_str(), "a"));

    scene_ = std::make_unique<engine::Scene>();
    engine::Scene& scene = *scene_;
    if (logFile_) {
        std::FILE* file = logFile_.get();
        scene.log.AddSink([file](engine::LogLevel, std::string_view line) {
            // A string_view need not end in a null character, hence the explicit length.
            std::fprintf(file, "%.*s\n", static_cast<int>(line.size()), line.data());
            std::fflush(file);
        });
    }
    if (options.logToStderr) {
        scene.log.AddSink([](engine::LogLevel, std::string_view line) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        });
    }

    scene.application.persistentDataPath = options.dataDir;
    scene.application.version = ICEFISH_VERSION;
    scene.application.numberFormat = UserNumberFormat();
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

GameSession::~GameSession() {
    scene_.reset();
}

}  // namespace icefish
