/*
 * Turns a small text script into a list of commands and plays them into a scene, frame by frame.
 * Parse fills the list, reading one command per line, and BeforeFrame then works through it,
 * telling its caller to run a frame, that the script is done, or that it failed with the reason
 * kept in error_. A tap calls the named button directly, while the clicks go through a screen
 * point as a pointer would. The position in the list and the frames still to wait are kept between
 * calls, so parsing has to come before the first BeforeFrame.
 */
#include "app/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Controls.h"
#include "engine/DrawList.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/PointerTap.h"
#include "engine/Scene.h"

namespace icefish {
namespace {

// Carriage returns count as blanks here, so a script with Windows line endings parses the same.
// Text of blanks alone gives an empty string.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The whole text has to be a finite number: "12" passes, while "12px", an empty string, "nan" and
// a value too large for a float give nothing.
std::optional<float> Number(const std::string& text) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The arrows of the tutorial go by these names.
constexpr std::string_view kArrowName = "TutoArrow";
// How far past the tip of an arrow its click lands, in canvas units and world units.
constexpr float kPastTipCanvas = 10.0f;
constexpr float kPastTipWorld = 0.16f;

// Both halves of the tap happen at one point within one call, so no frame runs between them.
void PressAndRelease(engine::Scene& scene, engine::Vector2 screenPoint) {
    engine::PointerTap tap;
    tap.Press(scene, screenPoint);
    tap.Release(scene, screenPoint);
}

// Gives the point in canvas units, the same units a script's "click X Y" takes, rounded to whole
// numbers. Without a main camera the screen point is used as it is.
std::string Where(engine::Vector2 screenPoint, const engine::Scene& scene) {
    const engine::Camera* camera = scene.mainCamera();
    const engine::Vector2 canvas =
        camera != nullptr ? engine::Canvas::ScreenToCanvas(*camera, screenPoint) : screenPoint;
    return std::to_string(std::lround(canvas.x)) + "," + std::to_string(std::lround(canvas.y));
}

}  // namespace

// Returns nothing on success, or the reason why no click was made. The hit test runs before the
// press, so a covered control leaves the scene untouched.
std::optional<std::string> ScriptRunner::ClickControl(engine::Scene& scene, std::string_view name) {
    const engine::ControlLookup found = engine::FindControl(scene, name);
    const std::string named(name);
    if (found.button == nullptr) {
        // A hidden control is simply not on screen; a missing or ambiguous name is the script's.
        return found.hidden ? named + " is not on screen" : found.error;
    }
    engine::GameObject& target = found.button->gameObject();
    const auto visible = engine::VisibleRect(scene, target);
    if (!visible) return named + " is not on screen";
    // Aims at the middle of the part that shows, not of the whole control: a visible strip from x
    // = 100 with width 40 is clicked at x = 120.
    const engine::Vector2 centre{visible->x + visible->width * 0.5f,
                                 visible->y + visible->height * 0.5f};
    const engine::GameObject* hit = engine::HitTest(scene, centre);
    if (hit == nullptr) return named + " is not on screen";
    // A hit on a child, such as a label inside the button, still counts as reaching the control.
    if (hit != &target && !hit->IsDescendantOf(target)) {
        return named + " is covered by " + hit->Path();
    }
    PressAndRelease(scene, centre);
    return std::nullopt;
}

// Nothing checks what lies under the point, and without a main camera the call does nothing;
// neither case is reported as a problem.
void ScriptRunner::ClickAt(engine::Scene& scene, engine::Vector2 canvasPoint) {
    const engine::Camera* camera = scene.mainCamera();
    if (camera == nullptr) return;
    PressAndRelease(scene, engine::Canvas::CanvasToScreen(*camera, canvasPoint));
}

// The result has three forms: a point when an arrow reaches its control, a problem alone when the
// arrows on screen are all blocked, and neither when no arrow is on screen.
ScriptRunner::ArrowAim ScriptRunner::AimArrow(const engine::Scene& scene) {
    const engine::Camera* camera = scene.mainCamera();
    if (camera == nullptr) return {};
    const engine::Rect view = camera->pixelRect();
    ArrowAim aim;
    for (const engine::DrawItem& item : engine::BuildDrawList(scene)) {
        // An arrow is the picture "Arrow" of a TutoArrow node on the control it points at.
        const engine::GameObject& arrow = *item.object;
        const engine::GameObject* node = arrow.parent();
        if (arrow.name() != "Arrow" || node == nullptr || !node->name().starts_with(kArrowName) ||
            node->parent() == nullptr) {
            continue;
        }
        const engine::GameObject* target = node->parent();
        // The arrow points down at its control, turned with it.
        const engine::Rect box = engine::ObjectRect(arrow);
        const float past = engine::OnCanvas(arrow) ? kPastTipCanvas : kPastTipWorld;
        // Measured from the centre of the arrow's box. On the canvas a height of 40 gives 20 + 10
        // = 30: at rotation 0 the point is 30 below the centre, and at 90 degrees it is 30 to the
        // right.
        const float reach = box.height * 0.5f + past;
        const float turn = arrow.transform().rotation() * 3.14159265f / 180.0f;
        const engine::Vector2 tip{box.x + box.width * 0.5f + std::sin(turn) * reach,
                                  box.y + box.height * 0.5f - std::cos(turn) * reach};
        const engine::Vector2 point = engine::ToScreen(scene, arrow, tip);
        // An arrow beyond the view (a hole on the other part of the ice) is not on screen.
        if (point.x < view.x || point.x > view.x + view.width || point.y < view.y ||
            point.y > view.y + view.height) {
            continue;
        }
        const engine::GameObject* hit = engine::HitTest(scene, point);
        // Later items draw in front, so the last arrow that reaches its control wins; one that
        // reaches nothing says what is in its way, unless another arrow does reach.
        if (hit != nullptr && (hit == target || hit->IsDescendantOf(*target))) {
            aim.point = point;
            aim.problem.clear();
        } else if (!aim.point) {
            aim.problem = "the arrow's control " + target->name() + " is covered by " +
                          (hit != nullptr ? hit->Path() : std::string("nothing that takes a tap"));
        }
    }
    return aim;
}

std::optional<engine::Vector2> ScriptRunner::ArrowPoint(const engine::Scene& scene) {
    return AimArrow(scene).point;
}

// Having no arrow on screen is only logged and returns an empty problem, so a script carries on; a
// blocked arrow returns its problem, which makes BeforeFrame fail.
ScriptRunner::ArrowClick ScriptRunner::ClickArrow(engine::Scene& scene) {
    const ArrowAim aim = AimArrow(scene);
    if (!aim.point) {
        if (aim.problem.empty()) scene.log.Write("click arrow: no arrow on screen");
        return {false, aim.problem};
    }
    scene.log.Debug("click arrow at " + Where(*aim.point, scene));
    PressAndRelease(scene, *aim.point);
    return {true, {}};
}

std::optional<std::string> ScriptRunner::Load(const std::filesystem::path& file,
                                              ScriptRunner& out) {
    const auto text = engine::ReadFile(file, 1u << 20);
    if (!text) return "cannot read the script " + file.string();
    return Parse(*text, out);
}

// Stops at the first bad line and returns its message. Commands are appended to out as they are
// read, so after an error it still holds those from the lines before.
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
        } else if (verb == "click") {
            // The word "arrow" is taken before control names. A single word, even "10", is a
            // control name; "10 20" is a point, and "10 20 30" is refused because "20 30" is not
            // one number.
            const auto gap = argument.find_first_of(" \t");
            if (argument.empty()) return bad("click needs a control name, arrow, or X Y");
            if (argument == "arrow") {
                command.kind = Command::Kind::ClickArrow;
            } else if (gap == std::string::npos) {
                command.kind = Command::Kind::Click;
                command.control = argument;
            } else {
                const auto x = Number(argument.substr(0, gap));
                const auto y = Number(Trim(argument.substr(gap + 1)));
                if (!x || !y) return bad("click needs a control name, arrow, or X Y");
                command.kind = Command::Kind::ClickAt;
                command.point = {*x, *y};
            }
        } else if (verb == "frames") {
            // Comparing end with the end of the argument refuses "3.5" and "3 4", which from_chars
            // would otherwise accept as 3. Like wait, this branch leaves kind at Command's
            // default, and BeforeFrame counts frames only for Kind::Frames.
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
            // Counts 30 frames to the second and rounds up: 0.5 gives 15, and 0.51 gives 15.3 and
            // so 16. The small subtraction keeps a product a hair above a whole number from
            // costing an extra frame.
            command.frames = static_cast<std::int64_t>(std::ceil(seconds * 30.0 - 1e-9));
        } else {
            return bad("unknown command \"" + verb + "\"");
        }
        out.commands_.push_back(std::move(command));
    }
    return std::nullopt;
}

// Carries out at most one click or tap per call, so the scene gets a frame to react before the
// next. next_ moves on before a command runs, so a call after Failed would continue with the
// following command.
ScriptRunner::Step ScriptRunner::BeforeFrame(engine::Scene& scene) {
    // The game loads its save and sets up its screens in the first frame: a script starts after
    // it, as a player's first tap would.
    if (scene.time.frameCount == 0) return Step::Frame;
    // With "frames 3", this call and the next two return Frame, and the fourth moves on to the
    // next command. "frames 0" uses no frame, as the loop goes straight on.
    while (remaining_ == 0) {
        if (next_ >= commands_.size()) return Step::Done;
        const Command& command = commands_[next_++];
        if (command.kind == Command::Kind::Frames) {
            remaining_ = command.frames;
            continue;
        }
        const std::string at = "script line " + std::to_string(command.line) + ": ";
        switch (command.kind) {
            case Command::Kind::Click:
                if (const auto problem = ClickControl(scene, command.control)) {
                    error_ = at + *problem;
                    return Step::Failed;
                }
                return Step::Frame;
            case Command::Kind::ClickAt:
                ClickAt(scene, command.point);
                return Step::Frame;
            case Command::Kind::ClickArrow: {
                const ArrowClick click = ClickArrow(scene);
                if (!click.problem.empty()) {
                    error_ = at + click.problem;
                    return Step::Failed;
                }
                return Step::Frame;
            }
            // Frames was handled above, so the kind left for the code below is Tap.
            default:
                break;
        }
        // No hit test is made here, so unlike a click a tap also reaches a control that something
        // else covers.
        const engine::ControlLookup found = engine::FindControl(scene, command.control);
        if (found.button == nullptr) {
            error_ = at + found.error;
            return Step::Failed;
        }
        // Logged before the tap, so the log shows what a killed run had done.
        scene.log.Write("script line " + std::to_string(command.line) + ": tap " + command.control);
        found.button->Click();  // a control that is not interactable ignores the tap
        return Step::Frame;
    }
    --remaining_;
    return Step::Frame;
}

}  // namespace icefish
