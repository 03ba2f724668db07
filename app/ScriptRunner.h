#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Scene;
}

namespace icefish {

// An automation script: one command a line, run between frames.
//   click NAME    clicks the control as a player would: a press and a release at the centre of
//                 its visible part, through the pointer's hit test; the script fails when the
//                 control is not on screen or something covers it. Then one frame runs.
//   click X Y     the same at a point in canvas units
//   click arrow   the same just past the tip of the tutorial's arrow; the script fails when an
//                 arrow shows but its control is covered there, and goes on when none shows
//   tap NAME      reaches the control by name, past whatever covers it, then one frame runs
//   frames N      N frames run
//   wait SECONDS  as many frames as fit in the seconds
//   # ...         a comment; blank lines are skipped too
class ScriptRunner {
public:
    struct Command {
        enum class Kind { Tap, Click, ClickAt, ClickArrow, Frames } kind = Kind::Frames;
        std::string control;
        engine::Vector2 point;
        std::int64_t frames = 0;
        int line = 0;
    };

    // A player's click on the named control; the error says why it cannot be clicked.
    static std::optional<std::string> ClickControl(engine::Scene& scene, std::string_view name);
    // A player's click at a point in canvas units.
    static void ClickAt(engine::Scene& scene, engine::Vector2 canvasPoint);
    // Where the tutorial's arrow on screen points, just past its tip, in screen pixels: the
    // frontmost arrow whose point lands on the control it hangs on. When arrows show but none
    // lands on its control, `problem` names the control and what covers it; with no arrow on
    // screen both are empty.
    struct ArrowAim {
        std::optional<engine::Vector2> point;
        std::string problem;
    };
    static ArrowAim AimArrow(const engine::Scene& scene);
    static std::optional<engine::Vector2> ArrowPoint(const engine::Scene& scene);
    // Clicks there. An arrow whose control is covered is not clicked, and the problem says why;
    // with no arrow on screen nothing is clicked and the log says so.
    struct ArrowClick {
        bool clicked = false;
        std::string problem;
    };
    static ArrowClick ClickArrow(engine::Scene& scene);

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
