#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace platform {
class FontSet;
class TextCache;
}  // namespace platform

namespace icefish {

// The layout audit behind `icefish check layout`. It looks at a scene as the window would draw
// it, with the window's own font at the reference size, and finds what a player would see as
// broken: a text that leaves its box, two texts drawn over each other, a text that touches its
// neighbour in a row (a text or a picture), a control outside the canvas, a world control or
// text that no position of the camera shows whole, and a control the player needs that
// something covers anywhere a finger would press it. It also keeps count of what it has seen,
// so that a walk can prove it reached every text and control of the scene.
class LayoutAudit {
public:
    static constexpr int kScreenWidth = 720;
    static constexpr int kScreenHeight = 1520;
    // The smallest text a player can read, in canvas units (11 pixels on a 390 x 844 phone).
    static constexpr float kSmallestText = 20.0f;

    // Null with the reason in `error` when the font cannot be opened.
    static std::unique_ptr<LayoutAudit> Open(const std::filesystem::path& font, std::string& error);
    ~LayoutAudit();
    LayoutAudit(const LayoutAudit&) = delete;
    LayoutAudit& operator=(const LayoutAudit&) = delete;

    // Checks the scene as it stands and notes what is wrong under the state's name. `needed`
    // names the controls the player must be able to tap here ("GetFish0"); "NAME/*" stands for
    // every shown control inside NAME.
    void Check(const engine::Scene& scene, std::string_view state,
               const std::vector<std::string>& needed);
    // Takes note of every object of the scene that draws text or takes a tap (templates aside),
    // so that `NoteUnseen` can name those no checked state showed.
    void Survey(const engine::Scene& scene);
    // Notes each surveyed object that no check saw: a text with something to say, on screen and
    // not hidden, or a control a tap could reach.
    void NoteUnseen();
    void Note(std::string_view state, const std::string& what);

    // One line per fault, naming the states it shows in.
    std::vector<std::string> findings() const;
    std::size_t textsSeen() const;
    std::size_t controlsSeen() const;
    // The smallest text any check saw, in canvas units, with what it said and where.
    struct Smallest {
        float size = 0.0f;
        std::string text;
        std::string where;
    };
    const Smallest& smallest() const { return smallest_; }

    // The file name of a state's picture: its name with every run of other characters than
    // letters and digits made one '-'.
    static std::string ShotName(std::string_view state);

    // How the audit names an object across scenes built alike: its path, with the place among
    // siblings of the same name where the name repeats ("Pieces/Piece#2/Text").
    static std::string Key(const engine::GameObject& object);

private:
    LayoutAudit() = default;

    void CheckTexts(const engine::Scene& scene, std::string_view state);
    void CheckControls(const engine::Scene& scene, std::string_view state,
                       const std::vector<std::string>& needed);
    // A tutorial's arrow and line cross no picture and no control but the one they point at.
    void CheckGuidance(const engine::Scene& scene, std::string_view state);

    std::unique_ptr<platform::FontSet> fonts_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<platform::TextCache> texts_;
    struct Finding {
        std::string what;
        std::vector<std::string> states;
    };
    std::vector<Finding> findings_;
    // Keys of what the scene holds and of what the checks saw, texts and controls apart.
    std::set<std::string> textsHeld_;
    std::set<std::string> controlsHeld_;
    std::set<std::string> textsSeen_;
    std::set<std::string> controlsSeen_;
    Smallest smallest_;
};

}  // namespace icefish
