#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Runner.h"
#include "platform/sdl/PointerInput.h"

#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {
class Scene;
}

namespace platform {

class FontSet;
class SceneRenderer;
class SdlAudioDevice;

// Plays a scene in a window: input in, frames out at the game's target frame rate, sound
// through the mixer. The window opens as large as the display allows in portrait, F11 or
// Alt+Enter switch full screen (remembered in the settings once the window is seen to fill the
// display; a switch that does not take falls back to the window), and a hidden or minimised
// window draws nothing while the game goes on. Closing the window ends the run.
class WindowRunner final : public engine::Runner {
public:
    struct Options {
        // The window's size in screen points; 0 fits it to the display in portrait. A host
        // that owns the surface (a browser page's column) gives its own.
        int width = 0;
        int height = 0;
        std::filesystem::path font;
        std::filesystem::path boldFont;  // empty: found with the regular face, or synthesised
        // Whether the game's vertical sync setting reaches the renderer. In a browser the
        // page's animation frames pace the loop, and turning sync off there would break that.
        bool followVSync = true;
        // Synthesise the sounds between frames (PrepareSound) rather than before the first, and
        // paint each sprite when it is first drawn.
        bool soundsLater = false;
        bool spritesLater = false;
        // Which of SDL's renderers draws the window ("opengl", "software", ...); empty lets
        // SDL_RENDER_DRIVER choose, or else the game: the graphics card's, but SDL's own
        // software renderer where the graphics driver draws with the processor.
        std::string renderer;
        // The window is made for OpenGL from the start, where nothing else draws it (a browser
        // page's canvas, with WebGL): SDL would otherwise make it again for the renderer.
        bool openGlWindow = false;
        // Texts hinted to the pixel grid (see FontSet::SetHinted).
        bool hintedText = true;
    };

    // The settings key of the full-screen choice: 1 full screen, 0 a window.
    static constexpr const char* kFullScreenKey = "FullScreen";

    // Shows a refusal to start in a message box of the desktop, for a game started from a
    // desktop, where nobody reads the terminal. Does nothing without a display.
    static void ShowProblem(const std::string& message);

    // Null with the reason in `error` when there is no display or no font.
    static std::unique_ptr<WindowRunner> Open(engine::Scene& scene, const Options& options,
                                              std::string& error);
    ~WindowRunner();
    WindowRunner(const WindowRunner&) = delete;
    WindowRunner& operator=(const WindowRunner&) = delete;

    // Runs frames at the game's frame rate; closing the window stops the run too.
    bool Run(std::int64_t frames, const BeforeFrame& beforeFrame = {}) override;
    // Runs one frame at once, without pacing.
    Verdict Frame(const BeforeFrame& beforeFrame = {}) override;
    // Synthesises one more sound of a window opened with soundsLater; false once all are made.
    bool PrepareSound();
    std::int64_t framesRun() const override { return framesRun_; }
    bool fullScreen() const;
    SDL_Window* window() const { return window_; }

private:
    explicit WindowRunner(engine::Scene& scene);
    // The renderer the options name, or the game's choice; `drawing` says which it is for the
    // log. Null with the reason in `error`.
    static SDL_Renderer* CreateRenderer(SDL_Window* window, const std::string& name,
                                        std::string& drawing, std::string& error);
    // Takes the waiting events; false once the window was closed.
    bool PumpEvents();
    void ReadKeys();
    void SetFullScreen(bool on);
    // Remembers full screen once the window fills the display; back to the window when it has
    // not in a second.
    void CheckFullScreen();
    // The window as it was before full screen, and remembered so.
    void LeaveFullScreen();

    engine::Scene& scene_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FontSet> fonts_;
    std::unique_ptr<SceneRenderer> sceneRenderer_;
    SdlAudioDevice* sound_ = nullptr;  // owned by the scene's audio; null when silent
    PointerInput pointer_;
    std::int64_t framesRun_ = 0;
    std::uint64_t lastFrameStart_ = 0;
    bool followVSync_ = true;
    int vSync_ = -1;
    bool hidden_ = false;                   // hidden or minimised: nothing to draw
    SDL_Rect windowed_{};                   // the window's place before it went full screen
    std::uint64_t fullScreenDeadline_ = 0;  // full screen asked for, not yet seen: until when
    SDL_Point minimum_{};                   // the least size its texts stay legible at
};

}  // namespace platform
