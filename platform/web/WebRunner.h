#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Scene;
}

namespace platform {

class WindowRunner;

// Plays a scene in a browser page. The page's animation frames drive the loop, and the scene
// ticks at its own frame rate on those frames (every other one on a 60 Hz screen). The canvas
// follows the size of the page's column at the device's pixel ratio. The game starts once the
// save folder has been read back from the browser's storage.
//
// The page learns of the first frame (Module.onFirstFrame), of each frame's time in
// milliseconds (Module.frameTimes), and can ask where a control is
// (Module.ccall("icefish_control", ...)), which is how the browser test taps it, and press it
// (Module.ccall("icefish_click", ...)), which is how the page's keyboard buttons work, and read a
// label (Module.ccall("icefish_text", ...)).
class WebRunner {
public:
    struct Options {
        std::filesystem::path saveFolder;
        std::filesystem::path font;
        std::filesystem::path boldFont;
    };
    // Builds the game in the loaded save folder and returns its scene, or null with the reason.
    using StartGame = std::function<engine::Scene*(std::string& error)>;

    // Starts the loop and returns to the browser; the runner lives as long as the page.
    static void Run(const Options& options, StartGame start);
    // The page is hidden or going away: the frame of what came last runs now, and the save
    // folder is kept (see SaveFolderSync).
    void Leave();

private:
    WebRunner(const Options& options, StartGame start);
    static void Loop(void* runner);
    void Step();
    bool Start();
    void FollowColumnSize();

    Options options_;
    StartGame start_;
    engine::Scene* scene_ = nullptr;
    std::unique_ptr<WindowRunner> window_;
    double lastTick_ = 0.0;
    std::int64_t framesAtLeave_ = -1;  // the frames run when the page was last told it goes
    bool failed_ = false;

    friend const char* FindControlOnScreen(const char* name);
    friend const char* ClickControl(const char* name);
    friend const char* TextOnScreen(const char* name);
};

}  // namespace platform
