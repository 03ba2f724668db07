#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/PointerInput.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {
class Scene;
}

namespace platform {

class FontSet;
class SceneRenderer;

// Plays a scene in a window: input in, frames out at the game's target frame rate, sound
// through the mixer. Closing the window ends the run.
class WindowRunner {
public:
    using Verdict = HeadlessRunner::Verdict;
    using BeforeFrame = HeadlessRunner::BeforeFrame;

    struct Options {
        int width = 450;  // window size in screen points
        int height = 950;
        std::filesystem::path font;
    };

    // Null with the reason in `error` when there is no display or no font.
    static std::unique_ptr<WindowRunner> Open(engine::Scene& scene, const Options& options,
                                              std::string& error);
    ~WindowRunner();
    WindowRunner(const WindowRunner&) = delete;
    WindowRunner& operator=(const WindowRunner&) = delete;

    // Runs frames until `frames` have run (negative: no limit), the window is closed, the game
    // asks to quit, or beforeFrame says stop. Returns false when beforeFrame failed.
    bool Run(std::int64_t frames, const BeforeFrame& beforeFrame = {});
    std::int64_t framesRun() const { return framesRun_; }

private:
    explicit WindowRunner(engine::Scene& scene);
    // Takes the waiting events; false once the window was closed.
    bool PumpEvents();
    void ReadKeys();

    engine::Scene& scene_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FontSet> fonts_;
    std::unique_ptr<SceneRenderer> sceneRenderer_;
    PointerInput pointer_;
    std::int64_t framesRun_ = 0;
    int vSync_ = -1;
};

}  // namespace platform
