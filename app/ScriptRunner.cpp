#include "app/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/Button.h"
#include "engine/Controls.h"
#include "engine/Files.h"
#include "engine/Scene.h"

namespace icefish {
namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<std::string> ScriptRunner::Load(const std::filesystem::path& file,
                                              ScriptRunner& out) {
    const auto text = engine::ReadFile(file, 1u << 20);
    if (!text) return "cannot read the script " + file.string();
    return Parse(*text, out);
}

std::optional<std::string> ScriptRunner::Parse(const std::string& text, ScriptRunner& out) {
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        const std::string line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        const auto space = line.find_first_of(" \t");
        const std::string verb = line.substr(0, space);
        const std::string argument =
            space == std::string::npos ? std::string() : Trim(line.substr(space + 1));
        const auto bad = [&](const std::string& why) {
            return "script line " + std::to_string(number) + ": " + why + ": " + line;
        };
        Command command;
        command.line = number;
        if (verb == "tap") {
            if (argument.empty() || argument.find_first_of(" \t") != std::string::npos) {
                return bad("tap needs one control name");
            }
            command.kind = Command::Kind::Tap;
            command.control = argument;
        } else if (verb == "frames") {
            std::int64_t frames = -1;
            const auto [end, ec] =
                std::from_chars(argument.data(), argument.data() + argument.size(), frames);
            if (ec != std::errc() || end != argument.data() + argument.size() || frames < 0) {
                return bad("frames needs a whole number of frames");
            }
            command.frames = frames;
        } else if (verb == "wait") {
            char* end = nullptr;
            const double seconds = std::strtod(argument.c_str(), &end);
            if (argument.empty() || *end != '\0' || !std::isfinite(seconds) || seconds < 0 ||
                seconds > 1e7) {
                return bad("wait needs a number of seconds");
            }
            command.frames = static_cast<std::int64_t>(std::ceil(seconds * 30.0 - 1e-9));
        } else {
            return bad("unknown command \"" + verb + "\"");
        }
        out.commands_.push_back(std::move(command));
    }
    return std::nullopt;
}

ScriptRunner::Step ScriptRunner::BeforeFrame(engine::Scene& scene) {
    // The game loads its save and sets up its screens in the first frame: a script starts after
    // it, as a player's first tap would.
    if (scene.time.frameCount == 0) return Step::Frame;
    while (remaining_ == 0) {
        if (next_ >= commands_.size()) return Step::Done;
        const Command& command = commands_[next_++];
        if (command.kind == Command::Kind::Frames) {
            remaining_ = command.frames;
            continue;
        }
        const engine::ControlLookup found = engine::FindControl(scene, command.control);
        if (found.button == nullptr) {
            error_ = "script line " + std::to_string(command.line) + ": " + found.error;
            return Step::Failed;
        }
        found.button->Click();  // a control that is not interactable ignores the tap
        return Step::Frame;
    }
    --remaining_;
    return Step::Frame;
}

}  // namespace icefish
