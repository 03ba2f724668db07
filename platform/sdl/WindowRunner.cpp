/*
 * Opens a window for a scene, connects sound, clipboard and input to it, and drives it frame by
 * frame. Open builds everything in order of dependence and the destructor takes it down again. Run
 * repeats Frame, which handles events, asks the caller's callback, ticks the scene and draws it if
 * the window can be seen, then waits out the rest of the frame's time. A switch to full screen is
 * provisional: PumpEvents keeps checking it until the window fills the display or the deadline
 * passes, and only then is the setting saved.
 */
#include "platform/sdl/WindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/WindowPlacement.h"
#include "platform/sdl/WindowSize.h"

namespace platform {
namespace {

// Paces Run when the application asks for no positive rate.
constexpr int kDefaultFrameRate = 60;
// How long a window manager may take to make the window fill the display.
constexpr Uint64 kFullScreenWaitMs = 1000;

// The usable area of the display the window opens on: the desktop less its panels.
SDL_Rect UsableArea() {
    SDL_Rect area{};
    // The whole display stands in where the usable part is unknown. If both calls fail the area is
    // empty, which WindowPlacement::Fit answers with its fallback size.
    if (SDL_GetDisplayUsableBounds(0, &area) != 0 && SDL_GetDisplayBounds(0, &area) != 0) {
        return {};
    }
    return area;
}

// What the OpenGL driver behind a renderer calls itself; empty for a renderer of another kind.
std::string GraphicsDriver(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // Position 0 means the name begins with "opengl", so "opengles2" passes too.
    if (SDL_GetRendererInfo(renderer, &info) != 0 ||
        std::string_view(info.name).find("opengl") != 0) {
        return {};
    }
    // The renderer's context is the current one; GL_RENDERER names the driver.
    constexpr unsigned int kRendererName = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up at run time, so the program need not link to OpenGL. The result is copied into a
    // string because the driver's text may go with its context.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(kRendererName) : nullptr;
    return name != nullptr ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

// Mesa's drivers that draw with the processor, where there is no graphics card: they do more
// work for a frame than SDL's own software renderer, and present it through the processor too.
bool DrawsWithTheProcessor(const std::string& driver) {
    for (const char* name : {"llvmpipe", "softpipe", "swrast"}) {
        // Searched for anywhere in the text, as drivers add details around their name.
        if (driver.find(name) != std::string::npos) return true;
    }
    return false;
}

// The renderers this SDL has, by name.
std::vector<std::string> RendererNames() {
    std::vector<std::string> names;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0) names.emplace_back(info.name);
    }
    return names;
}

// Whether the window's picture may be gone: the next frame is drawn whole.
bool LostPixels(const SDL_Event& event) {
    // These two come from the renderer rather than the window: what was drawn into its textures
    // may be lost.
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
        return true;
    }
    if (event.type != SDL_WINDOWEVENT) return false;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return true;
        default:
            return false;
    }
}

// A rectangle of 450 x 950 at the point 10, 20 reads "450 x 950 at 10, 20".
std::string Describe(const SDL_Rect& area) {
    return std::to_string(area.w) + " x " + std::to_string(area.h) + " at " +
           std::to_string(area.x) + ", " + std::to_string(area.y);
}

}  // namespace

// Tries an accelerated renderer first and falls back to the software one when there is none, or
// when OpenGL would draw with the processor and nobody chose a renderer. On success `drawing`
// holds the renderer's name and the reason or driver for the log; on failure the result is null
// and `error` is set.
SDL_Renderer* WindowRunner::CreateRenderer(SDL_Window* window, const std::string& name,
                                           std::string& drawing, std::string& error) {
    // A renderer the player names is the one: on the command line, over SDL_RENDER_DRIVER.
    const bool chosen = !name.empty() || SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (!name.empty()) {
        // Checked here because SDL takes the hint as a preference: for an unknown name it would
        // quietly pick another renderer.
        const std::vector<std::string> names = RendererNames();
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            error = "there is no renderer called " + name + "; there are:";
            for (const std::string& known : names) error += " " + known;
            return nullptr;
        }
        // The override priority is needed to win over the environment variable, which a plain
        // SDL_SetHint leaves in force.
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, name.c_str(), SDL_HINT_OVERRIDE);
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    const std::string driver = renderer != nullptr ? GraphicsDriver(renderer) : std::string();
    std::string why = driver.empty() ? std::string() : " (" + driver + ")";
    if (renderer != nullptr && !chosen && DrawsWithTheProcessor(driver)) {
        // A window holds one renderer at a time, so this one goes before the next is made.
        // `driver` is a copy and outlives it.
        SDL_DestroyRenderer(renderer);
        // Drawn into a picture in memory, which goes to the screen as it is: presenting it
        // through OpenGL would send it through the same processor-drawn driver.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        why = " (" + driver + " draws with the processor)";
    }
    // Reached with null when acceleration failed, and also when the software renderer above did.
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    drawing = info.name + why;
    return renderer;
}

// The box has no parent window, so this also works when opening the window is what failed.
void WindowRunner::ShowProblem(const std::string& message) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Ice Fishing Shop", message.c_str(), nullptr);
}

// Returns null with `error` set when the fonts, the video, the window or the renderer fail. Sound
// is not among them: the game runs on without it.
std::unique_ptr<WindowRunner> WindowRunner::Open(engine::Scene& scene, const Options& options,
                                                 std::string& error) {
    // Fonts come first, so a missing font is reported before any window appears.
    std::unique_ptr<FontSet> fonts = FontSet::Open(options.font, error, options.boldFont);
    if (fonts == nullptr) return nullptr;
    fonts->SetHinted(options.hintedText);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // Made only once SDL's video is up, because the destructor shuts it down. From here on an
    // early return lets the destructor undo whatever was built so far.
    std::unique_ptr<WindowRunner> runner(new WindowRunner(scene));
    runner->fonts_ = std::move(fonts);
    runner->followVSync_ = options.followVSync;
    // A given size acts as the usable area only to derive the least size; the window itself gets
    // exactly what was asked. For 300 x 600, Fit leaves room for decorations and finds 261 x 552,
    // which becomes the minimum.
    const bool sizeGiven = options.width > 0 && options.height > 0;
    const SDL_Rect usable =
        sizeGiven ? SDL_Rect{0, 0, options.width, options.height} : UsableArea();
    const WindowPlacement placement = WindowPlacement::Fit(usable);
    SDL_Rect place = placement.window;
    if (sizeGiven) place = {0, 0, options.width, options.height};
    // With no known display the position is left to SDL, which centres the fallback size.
    const bool known = usable.w > 0 && usable.h > 0;
    runner->window_ = SDL_CreateWindow(
        "Ice Fishing Shop", known ? place.x : static_cast<int>(SDL_WINDOWPOS_CENTERED),
        known ? place.y : static_cast<int>(SDL_WINDOWPOS_CENTERED), place.w, place.h,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
            (options.openGlWindow ? SDL_WINDOW_OPENGL : 0));
    if (runner->window_ == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(runner->window_, placement.minWidth, placement.minHeight);
    runner->minimum_ = {placement.minWidth, placement.minHeight};
    // Runs before the renderer exists, so SetFullScreen and the methods it calls must not touch
    // renderer_ or sceneRenderer_.
    if (scene.settings.GetInt(kFullScreenKey, 0) == 1) runner->SetFullScreen(true);
    std::string drawing;
    runner->renderer_ = CreateRenderer(runner->window_, options.renderer, drawing, error);
    if (runner->renderer_ == nullptr) return nullptr;
    runner->sceneRenderer_ = std::make_unique<SceneRenderer>(runner->renderer_, *runner->fonts_,
                                                             scene.log, options.spritesLater);
    std::unique_ptr<engine::AudioDevice> sound =
        SdlAudioDevice::Open(scene.audio, scene.log, options.soundsLater);
    // The scene's audio takes ownership below; sound_ only borrows the device for PrepareSound,
    // and is null if it is of another kind.
    runner->sound_ = dynamic_cast<SdlAudioDevice*>(sound.get());
    scene.audio.SetDevice(std::move(sound));
    scene.clipboard.SetDevice(std::make_unique<SdlClipboard>());
    SDL_DisableScreenSaver();

    int outputWidth = 0;
    int outputHeight = 0;
    // The scene works in the renderer's pixels, which can outnumber the window's points on a
    // high-density display.
    SDL_GetRendererOutputSize(runner->renderer_, &outputWidth, &outputHeight);
    scene.screen.width = outputWidth;
    scene.screen.height = outputHeight;
    // Where the platform cannot tell, the scene keeps the value it had.
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(runner->window_), &dpi, nullptr, nullptr) ==
            0 &&
        dpi > 0.0f) {
        scene.screen.dpi = dpi;
    }
    scene.log.Write("window open: " + Describe(place) + " on a usable " + Describe(usable) +
                    (runner->fullScreen() ? ", full screen" : "") + ", drawing " +
                    std::to_string(outputWidth) + " x " + std::to_string(outputHeight) +
                    " pixels with " + drawing + ", font " + runner->fonts_->regularFile().string());
    return runner;
}

WindowRunner::WindowRunner(engine::Scene& scene) : scene_(scene) {}

WindowRunner::~WindowRunner() {
    // The mixer goes before the video it was started next to; the scene keeps a silent output.
    scene_.audio.SetDevice(nullptr);
    // The device it pointed to belonged to the scene's audio.
    sound_ = nullptr;
    scene_.clipboard.SetDevice(nullptr);
    // Goes before the renderer it draws with, and the renderer before its window.
    sceneRenderer_.reset();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_EnableScreenSaver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Empties the event queue and brings sizes, full screen and visibility up to date. False means the
// player asked to quit.
bool WindowRunner::PumpEvents() {
    int windowWidth = 0;
    int windowHeight = 0;
    int outputWidth = 0;
    int outputHeight = 0;
    // Read before the events, so that pointer positions in window points are scaled to pixels with
    // current sizes.
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    pointer_.SetSizes(windowWidth, windowHeight, outputWidth, outputHeight);
    scene_.screen.width = outputWidth;
    scene_.screen.height = outputHeight;

    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event) != 0) {
        // The loop goes on after a quit, so the events behind it are still handled.
        if (event.type == SDL_QUIT) open = false;
        // A window manager keeps the window to its least size; without one the game does.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
            !fullScreen() && (event.window.data1 < minimum_.x || event.window.data2 < minimum_.y)) {
            // Each side is raised by itself: with a minimum of 288 x 608, a window of 200 x 700
            // becomes 288 x 700.
            SDL_SetWindowSize(window_, std::max(event.window.data1, minimum_.x),
                              std::max(event.window.data2, minimum_.y));
        }
        // Keys act on their press, however short: a press and a release between two frames
        // still count.
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
            const SDL_Keycode key = event.key.keysym.sym;
            const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
            // Repeats are left out above, or holding F11 would flip the window back and forth.
            if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
                SetFullScreen(!fullScreen());
            } else if (key == SDLK_ESCAPE) {
                scene_.input.PressKey(engine::KeyCode::Escape);
            }
        }
        if (LostPixels(event)) sceneRenderer_->Invalidate();
        pointer_.Handle(event, scene_);
    }
    CheckFullScreen();
    // Asked of the window's flags rather than pieced together from events, so a missed event
    // cannot leave drawing stopped.
    const bool hidden =
        (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
    if (hidden != hidden_) {
        scene_.log.Debug(hidden ? "window hidden: drawing stops, the game goes on"
                                : "window shown: drawing again");
        // The picture may have gone while nothing was drawn, and an unchanged scene would
        // otherwise not be drawn again.
        if (!hidden) sceneRenderer_->Invalidate();
    }
    hidden_ = hidden;
    return open;
}

// Tells what SDL was asked for, not what the screen shows: it is already true while
// CheckFullScreen waits for the window to grow.
bool WindowRunner::fullScreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void WindowRunner::SetFullScreen(bool on) {
    if (on == fullScreen()) return;
    if (on) {
        // Taken before the switch, since afterwards SDL reports the full screen's size.
        // LeaveFullScreen puts the window back to it.
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        scene_.log.Warning(std::string("cannot switch full screen: ") + SDL_GetError());
        // A failed entry is undone and saved as windowed; a failed exit leaves window and setting
        // as they are.
        if (on) LeaveFullScreen();
        return;
    }
    if (on) {
        // Remembered only once the window is seen to fill the display.
        fullScreenDeadline_ = SDL_GetTicks64() + kFullScreenWaitMs;
        // Some windows fill the display at once; for the others PumpEvents repeats the check each
        // frame.
        CheckFullScreen();
    } else {
        LeaveFullScreen();
    }
}

void WindowRunner::CheckFullScreen() {
    // A deadline of 0 means no switch is being waited for.
    if (fullScreenDeadline_ == 0) return;
    SDL_Rect display{};
    // The index is negative when SDL cannot tell the display; the first one is used then.
    SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display);
    // SDL's own size would not do, as it can claim the display's size although the window never
    // grew.
    const SDL_Point size = ActualWindowSize(window_);
    if (size.x > 0 && size.y > 0 && size.x >= display.w && size.y >= display.h) {
        fullScreenDeadline_ = 0;
        scene_.settings.SetInt(kFullScreenKey, 1);
        scene_.log.Debug("full screen: " + std::to_string(size.x) + " x " + std::to_string(size.y));
        return;
    }
    // A switch asked for at 5000 ms is waited for up to 5999 and given up at the first check from
    // 6000 on.
    if (SDL_GetTicks64() < fullScreenDeadline_) return;
    scene_.log.Warning("full screen did not take (the window is " + std::to_string(size.x) + " x " +
                       std::to_string(size.y) + " on a display of " + std::to_string(display.w) +
                       " x " + std::to_string(display.h) +
                       "; is there no window manager?): back to the window");
    // Full screen ends first, so that the size and position set next apply to an ordinary window.
    SDL_SetWindowFullscreen(window_, 0);
    LeaveFullScreen();
}

void WindowRunner::LeaveFullScreen() {
    // Also calls off a check still pending, which could otherwise save full screen after the
    // player left it.
    fullScreenDeadline_ = 0;
    // Where nothing made the window full screen, SDL still takes it for the display's size.
    if (windowed_.w > 0 && windowed_.h > 0) {
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    scene_.settings.SetInt(kFullScreenKey, 0);
}

// These keys count as long as they are held, unlike Escape, which PumpEvents passes on per press.
// SDL refreshes this array while events are pumped, so PumpEvents has to run first.
void WindowRunner::ReadKeys() {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    scene_.input.SetKey(engine::KeyCode::W, keys[SDL_SCANCODE_W] != 0);
    scene_.input.SetKey(engine::KeyCode::S, keys[SDL_SCANCODE_S] != 0);
    scene_.input.SetKey(engine::KeyCode::A, keys[SDL_SCANCODE_A] != 0);
    scene_.input.SetKey(engine::KeyCode::D, keys[SDL_SCANCODE_D] != 0);
}

// A negative count runs until something stops it. framesRun_ carries over between calls, so
// `frames` is a total: after Run(100), Run(150) adds 50. Only a Fail verdict gives false; quitting
// counts as success.
bool WindowRunner::Run(std::int64_t frames, const BeforeFrame& beforeFrame) {
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    while (frames < 0 || framesRun_ < frames) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        const Verdict verdict = Frame(beforeFrame);
        if (verdict == Verdict::Fail) return false;
        if (verdict == Verdict::Stop) break;

        const int rate = scene_.application.targetFrameRate > 0 ? scene_.application.targetFrameRate
                                                                : kDefaultFrameRate;
        const double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
        const double left = 1.0 / rate - spent;
        // At 60 frames a second, a frame that took 5 ms leaves 11.67 and waits 11. A late frame
        // must skip this, as a negative time does not fit the unsigned delay.
        if (left > 0.0) SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }
    return true;
}

// False when there is no SDL sound device to prepare.
bool WindowRunner::PrepareSound() {
    return sound_ != nullptr && sound_->PrepareOne();
}

// One pass of the loop. Events come before the callback, so a quit wins over it, and a verdict
// other than Continue ends the pass before the scene's time moves or the frame is counted.
WindowRunner::Verdict WindowRunner::Frame(const BeforeFrame& beforeFrame) {
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    if (!PumpEvents()) return Verdict::Stop;
    const Verdict verdict = beforeFrame ? beforeFrame() : Verdict::Continue;
    if (verdict != Verdict::Continue) return verdict;

    pointer_.BeginFrame(scene_.input);
    ReadKeys();
    // The first frame has no earlier start to measure from, so it gets a fixed step.
    float deltaTime = HeadlessRunner::kStep;
    if (framesRun_ > 0) {
        // Measured from start to start, so the wait in Run is included.
        deltaTime = static_cast<float>(static_cast<double>(frameStart - lastFrameStart_) /
                                       static_cast<double>(SDL_GetPerformanceFrequency()));
    }
    lastFrameStart_ = frameStart;
    scene_.Tick(deltaTime);  // the scene caps a long stall
    ++framesRun_;

    const int vSync = scene_.application.vSyncCount > 0 ? 1 : 0;
    // Passed on only when it changes, and any positive count is treated as 1.
    if (followVSync_ && vSync != vSync_) {
        SDL_RenderSetVSync(renderer_, vSync);
        vSync_ = vSync;
    }
    // A window nobody can see is not drawn; the game's clock and its saves go on. A frame
    // like the one on the screen is neither drawn nor presented.
    if (!hidden_) {
        scene_.PreRender();
        // When Draw finds nothing new there is no present to wait on; the delay in Run then sets
        // the pace.
        if (sceneRenderer_->Draw(scene_)) SDL_RenderPresent(renderer_);
    }
    // Looked at last, so the frame in which the game asks to quit is still drawn.
    return scene_.application.quitRequested ? Verdict::Stop : Verdict::Continue;
}

}  // namespace platform
