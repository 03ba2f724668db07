#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/DateTime.h"

namespace engine {
class Scene;
}

namespace icefish {

class LogFile;

// What the command line says about a run of the game.
struct GameOptions {
    std::filesystem::path dataDir;
    bool headless = false;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::optional<std::uint64_t> seed;
    std::optional<engine::LocalDateTime> clock;
    bool testMode = false;
    std::filesystem::path script;
    std::filesystem::path screenshot;
    std::filesystem::path font;
    std::string renderer;           // empty: the game's choice
    std::filesystem::path logFile;  // empty: icefish.log in the data folder
    bool logToStderr = true;
    bool verbose = false;  // the terminal shows every log line, not only warnings and errors

    // The frame limit that --frames or --seconds set, if any.
    std::optional<std::int64_t> FrameLimit() const;
};

// One running game: its scene with every service set up for the data folder, and the scene
// built.
class GameSession {
public:
    explicit GameSession(const GameOptions& options);
    ~GameSession();

    engine::Scene& scene() { return *scene_; }
    // The last save, at the end of the run: it keeps what happened after the last frame's
    // save (a click in the same batch of events as the quit). Returns why the save is not
    // written, when the last attempt failed.
    std::optional<std::string> SaveOnExit();

private:
    std::unique_ptr<LogFile> logFile_;  // outlives the scene, which logs to it
    std::unique_ptr<engine::Scene> scene_;
};

}  // namespace icefish
