#include "platform/sdl/WindowRunner.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Scene.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlAudioDevice.h"

namespace platform {
namespace {

constexpr int kDefaultFrameRate = 60;

}  // namespace

std::unique_ptr<WindowRunner> WindowRunner::Open(engine::Scene& scene, const Options& options,
                                                 std::string& error) {
    std::unique_ptr<FontSet> fonts = FontSet::Open(options.font, error);
    if (fonts == nullptr) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<WindowRunner> runner(new WindowRunner(scene));
    runner->fonts_ = std::move(fonts);
    runner->window_ = SDL_CreateWindow("Ice Fishing Shop", SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (runner->window_ == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    runner->renderer_ = SDL_CreateRenderer(runner->window_, -1, SDL_RENDERER_ACCELERATED);
    if (runner->renderer_ == nullptr) {
        runner->renderer_ = SDL_CreateRenderer(runner->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (runner->renderer_ == nullptr) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    runner->sceneRenderer_ =
        std::make_unique<SceneRenderer>(runner->renderer_, *runner->fonts_, scene.log);
    scene.audio.SetDevice(SdlAudioDevice::Open(scene.audio, scene.log));
    SDL_DisableScreenSaver();

    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(runner->renderer_, &outputWidth, &outputHeight);
    scene.screen.width = outputWidth;
    scene.screen.height = outputHeight;
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(runner->window_), &dpi, nullptr, nullptr) ==
            0 &&
        dpi > 0.0f) {
        scene.screen.dpi = dpi;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(runner->renderer_, &info);
    scene.log.Write("window open: " + std::to_string(options.width) + " x " +
                    std::to_string(options.height) + ", drawing " + std::to_string(outputWidth) +
                    " x " + std::to_string(outputHeight) + " pixels with " + info.name + ", font " +
                    runner->fonts_->regularFile().string());
    return runner;
}

WindowRunner::WindowRunner(engine::Scene& scene) : scene_(scene) {}

WindowRunner::~WindowRunner() {
    // The mixer goes before the video it was started next to; the scene keeps a silent output.
    scene_.audio.SetDevice(nullptr);
    sceneRenderer_.reset();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_EnableScreenSaver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool WindowRunner::PumpEvents() {
    int windowWidth = 0;
    int windowHeight = 0;
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    pointer_.SetSizes(windowWidth, windowHeight, outputWidth, outputHeight);
    scene_.screen.width = outputWidth;
    scene_.screen.height = outputHeight;

    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) open = false;
        pointer_.Handle(event, scene_);
    }
    return open;
}

void WindowRunner::ReadKeys() {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    scene_.input.SetKey(engine::KeyCode::W, keys[SDL_SCANCODE_W] != 0);
    scene_.input.SetKey(engine::KeyCode::S, keys[SDL_SCANCODE_S] != 0);
    scene_.input.SetKey(engine::KeyCode::A, keys[SDL_SCANCODE_A] != 0);
    scene_.input.SetKey(engine::KeyCode::D, keys[SDL_SCANCODE_D] != 0);
    scene_.input.SetKey(engine::KeyCode::Escape, keys[SDL_SCANCODE_ESCAPE] != 0);
}

bool WindowRunner::Run(std::int64_t frames, const BeforeFrame& beforeFrame) {
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    float deltaTime = HeadlessRunner::kStep;
    while (frames < 0 || framesRun_ < frames) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        if (!PumpEvents()) break;
        const Verdict verdict = beforeFrame ? beforeFrame() : Verdict::Continue;
        if (verdict == Verdict::Fail) return false;
        if (verdict == Verdict::Stop) break;

        pointer_.BeginFrame(scene_.input);
        ReadKeys();
        if (framesRun_ > 0) {
            deltaTime = static_cast<float>(static_cast<double>(frameStart - last) / ticksPerSecond);
        }
        last = frameStart;
        scene_.Tick(deltaTime);  // the scene caps a long stall
        ++framesRun_;

        const int vSync = scene_.application.vSyncCount > 0 ? 1 : 0;
        if (vSync != vSync_) {
            SDL_RenderSetVSync(renderer_, vSync);
            vSync_ = vSync;
        }
        scene_.PreRender();
        sceneRenderer_->Draw(scene_);
        SDL_RenderPresent(renderer_);
        if (scene_.application.quitRequested) break;

        const int rate = scene_.application.targetFrameRate > 0 ? scene_.application.targetFrameRate
                                                                : kDefaultFrameRate;
        const double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
        const double left = 1.0 / rate - spent;
        if (left > 0.0) SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }
    return true;
}

}  // namespace platform
