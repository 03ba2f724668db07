// Drawing with the software renderer, as the screenshots do: the frame with a menu open, all its
// rows shown, its logic alone and drawn whole, one benchmark per bottom menu (the argument); a
// frame in which only the weather's timer ticked, drawn whole and in parts; the frames an idle
// game draws; and the floors of a drawn frame: a clear and a copy of a whole picture.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "bench/BenchGame.h"
#include "engine/Text.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/SceneRenderer.h"
#include "scene/MenuTable.h"
#include "ui/PopupManager.h"

namespace icefish::bench {
namespace {

// A game past its tutorial with one bottom menu open, by its button.
std::unique_ptr<BenchGame> MenuOpen(int menu) {
    BenchGameOptions options;
    options.testMode = true;
    auto game = std::make_unique<BenchGame>(options);
    PopupManager::Instance()->ClickMenu(static_cast<std::size_t>(menu));
    game->Frames(2);
    return game;
}

void ShellLogic(benchmark::State& state) {
    const auto game = MenuOpen(static_cast<int>(state.range(0)));
    for (auto _ : state) game->scene().Tick(platform::HeadlessRunner::kStep);
}

void SetPerIteration(benchmark::State& state, const char* name, double total) {
    state.counters[name] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}

// A software renderer on a picture in memory, with the fonts.
class Offscreen {
public:
    Offscreen(int width, int height) {
        fonts_ = platform::FontSet::Open({}, error_);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (error_.empty() && renderer_ == nullptr) error_ = SDL_GetError();
    }
    ~Offscreen() {
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (surface_ != nullptr) SDL_FreeSurface(surface_);
    }
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    // Null, with the reason, when the fonts or the renderer are missing.
    SDL_Renderer* renderer(benchmark::State& state) {
        if (fonts_ == nullptr || renderer_ == nullptr) state.SkipWithError(error_.c_str());
        return fonts_ != nullptr ? renderer_ : nullptr;
    }
    platform::FontSet& fonts() { return *fonts_; }

private:
    std::string error_;
    std::unique_ptr<platform::FontSet> fonts_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// The frame drawn whole, as it was drawn before frames were compared, and what it allocates.
void ShellRendered(benchmark::State& state) {
    const auto game = MenuOpen(static_cast<int>(state.range(0)));
    Offscreen offscreen(720, 1520);
    SDL_Renderer* renderer = offscreen.renderer(state);
    if (renderer == nullptr) return;
    platform::SceneRenderer draw(renderer, offscreen.fonts(), game->scene().log);
    draw.DrawEveryFrameWhole(true);
    engine::Scene& scene = game->scene();
    draw.Draw(scene);  // the atlas is painted once, at start, as in the game
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        scene.Tick(platform::HeadlessRunner::kStep);
        scene.PreRender();
        const std::uint64_t before = AllocationCounter::Count();
        draw.Draw(scene);
        SDL_RenderPresent(renderer);
        allocations += AllocationCounter::Count() - before;
    }
    SetPerIteration(state, "allocs", static_cast<double>(allocations));
}

// A game past its tutorial, left alone until its employees' piles are full, drawn at the size of
// a window on a laptop's screen.
class SettledWindow {
public:
    SettledWindow() : offscreen_(318, 672) {
        BenchGameOptions options;
        options.testMode = true;
        game_ = std::make_unique<BenchGame>(options);
        game_->Frames(30 * 120);
    }
    // False, with the benchmark skipped, when nothing can be drawn.
    bool Open(benchmark::State& state) {
        renderer_ = offscreen_.renderer(state);
        if (renderer_ == nullptr) return false;
        draw_ = std::make_unique<platform::SceneRenderer>(renderer_, offscreen_.fonts(),
                                                          game_->scene().log);
        return true;
    }
    engine::Scene& scene() { return game_->scene(); }
    platform::SceneRenderer& draw() { return *draw_; }
    SDL_Renderer* renderer() { return renderer_; }

private:
    std::unique_ptr<BenchGame> game_;
    Offscreen offscreen_;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<platform::SceneRenderer> draw_;
};

// A frame in which only the weather's timer ticked, and nothing else: drawn whole (0) or only
// where it changed (1), at the size of a window on a laptop's screen.
void TimerTick(benchmark::State& state) {
    SettledWindow window;
    engine::GameObject* timer = window.scene().FindByName("TimeText");
    if (timer == nullptr || !window.Open(state)) return;
    engine::Scene& scene = window.scene();
    engine::Text& text = *timer->GetComponent<engine::Text>();
    platform::SceneRenderer& draw = window.draw();
    draw.DrawEveryFrameWhole(state.range(0) == 0);
    const std::string ticks[2] = {"288", "287"};
    for (const std::string& tick : ticks) {  // both labels made, as in a minute of play
        text.SetText(tick);
        draw.Draw(scene);
    }
    std::uint64_t allocations = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        text.SetText(ticks[next]);
        next = 1 - next;
        const std::uint64_t before = AllocationCounter::Count();
        draw.Draw(scene);
        SDL_RenderPresent(window.renderer());
        allocations += AllocationCounter::Count() - before;
    }
    SetPerIteration(state, "allocs", static_cast<double>(allocations));
}

// A frame like the one on the screen, which every still frame pays for: written down as its
// drawing calls and compared with the last, nothing drawn.
void CleanFrame(benchmark::State& state) {
    SettledWindow window;
    if (!window.Open(state)) return;
    window.draw().Draw(window.scene());
    for (auto _ : state) {
        if (window.draw().Draw(window.scene()))
            state.SkipWithError("a frame like the last was drawn");
    }
}

// Frames of the settled game, each drawn as the window draws it: how many a second of play
// draw anything, whole or in parts, and what the drawn ones allocate. A timer that shows a new
// number rasterises a new label, which SDL_ttf cannot do without allocating: those frames are
// counted apart, and the allocations are those of the frames drawn in parts that made no label.
void IdleFrames(benchmark::State& state) {
    SettledWindow window;
    if (!window.Open(state)) return;
    engine::Scene& scene = window.scene();
    platform::SceneRenderer& draw = window.draw();
    // A second of frames first, in which the buffers of two frames grow to their sizes.
    for (int frame = 0; frame < 30; ++frame) {
        scene.Tick(platform::HeadlessRunner::kStep);
        scene.PreRender();
        draw.Draw(scene);
    }
    double drawn = 0.0;
    double whole = 0.0;
    double labelled = 0.0;
    double parts = 0.0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        scene.Tick(platform::HeadlessRunner::kStep);
        scene.PreRender();
        const std::uint64_t before = AllocationCounter::Count();
        const std::uint64_t labels = draw.texts().rasterised();
        if (!draw.Draw(scene)) continue;
        SDL_RenderPresent(window.renderer());
        drawn += 1.0;
        if (draw.lastDrawn() == platform::SceneRenderer::Drawn::Whole) {
            whole += 1.0;
        } else if (draw.texts().rasterised() != labels) {
            labelled += 1.0;
        } else {
            allocations += AllocationCounter::Count() - before;
            parts += 1.0;
        }
    }
    const double seconds = static_cast<double>(state.iterations()) *
                           static_cast<double>(platform::HeadlessRunner::kStep);
    state.counters["drawn/s"] = drawn / seconds;
    state.counters["whole/s"] = whole / seconds;
    state.counters["labelled/s"] = labelled / seconds;
    state.counters["allocs/parts"] = parts > 0.0 ? static_cast<double>(allocations) / parts : 0.0;
}

// A whole picture of a window's size copied onto the output and presented: what a frame that
// changed a little may cost.
void CopyFloor(benchmark::State& state) {
    Offscreen offscreen(318, 672);
    SDL_Renderer* renderer = offscreen.renderer(state);
    if (renderer == nullptr) return;
    SDL_Texture* picture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 318, 672);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    for (auto _ : state) {
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(picture);
}

// The floor of a drawn frame in the same run: the software renderer filling the same picture
// once and presenting it, which every frame pays before it draws anything.
void RenderFloor(benchmark::State& state) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 720, 1520, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer == nullptr) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 20, 40, 80, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace

constexpr int kLastMenu = static_cast<int>(kMenuTable.size()) - 1;
BENCHMARK(ShellLogic)->DenseRange(0, kLastMenu)->Unit(benchmark::kMicrosecond);
BENCHMARK(ShellRendered)->DenseRange(0, kLastMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(TimerTick)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(CleanFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(IdleFrames)->Unit(benchmark::kMicrosecond)->Iterations(30 * 60);
BENCHMARK(CopyFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(RenderFloor)->Unit(benchmark::kMicrosecond);

}  // namespace icefish::bench
