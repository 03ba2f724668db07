#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session/GameSession.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {
class Scene;
}

namespace platform {
class FontSet;
class TextCache;
}  // namespace platform

namespace icefish {

// The layout audit behind `icefish check layout`. It looks at a scene as the window would draw
// it, with the window's own font at the reference size, and finds what a player would see as
// broken: a text that leaves its box, two texts drawn over each other, a control outside the
// canvas, and a control the player needs that something else covers at its centre.
class LayoutAudit {
public:
    static constexpr int kScreenWidth = 720;
    static constexpr int kScreenHeight = 1520;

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
    // One line per fault, naming the states it shows in.
    std::vector<std::string> findings() const;

    // Walks every screen state of a new game in a data folder of its own, printing the states
    // and the findings. With a `shots` folder, each state is also drawn there as a picture
    // named after it (software renderer, as --screenshot draws). Returns the exit code: 0 when
    // clean, 1 on findings, 2 when it cannot run.
    static int Run(const GameOptions& options, const std::filesystem::path& shots = {});

    // The file name of a state's picture: its name with every run of other characters than
    // letters and digits made one '-'.
    static std::string ShotName(std::string_view state);

private:
    LayoutAudit() = default;

    void CheckTexts(const engine::Scene& scene, std::string_view state);
    void CheckControls(const engine::Scene& scene, std::string_view state,
                       const std::vector<std::string>& needed);
    void Note(std::string_view state, const std::string& what);

    std::unique_ptr<platform::FontSet> fonts_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<platform::TextCache> texts_;
    struct Finding {
        std::string what;
        std::vector<std::string> states;
    };
    std::vector<Finding> findings_;
};

}  // namespace icefish
