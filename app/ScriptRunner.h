#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace icefish {

// An automation script: one command a line, run between frames.
//   tap NAME      taps the control, then one frame runs
//   frames N      N frames run
//   wait SECONDS  as many frames as fit in the seconds
//   # ...         a comment; blank lines are skipped too
class ScriptRunner {
public:
    struct Command {
        enum class Kind { Tap, Frames } kind = Kind::Frames;
        std::string control;
        std::int64_t frames = 0;
        int line = 0;
    };

    // Reads a script; the error names the line that could not be read.
    static std::optional<std::string> Load(const std::filesystem::path& file, ScriptRunner& out);
    static std::optional<std::string> Parse(const std::string& text, ScriptRunner& out);

    enum class Step { Frame, Done, Failed };
    // Called before every frame: carries out what is due and says whether the frame runs.
    Step BeforeFrame(engine::Scene& scene);
    const std::string& error() const { return error_; }
    bool done() const { return next_ >= commands_.size() && remaining_ == 0; }

private:
    std::vector<Command> commands_;
    std::size_t next_ = 0;
    std::int64_t remaining_ = 0;
    std::string error_;
};

}  // namespace icefish
