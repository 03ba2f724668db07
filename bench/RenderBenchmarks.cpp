// The frame with a menu open, all its rows shown, its logic alone and drawn with the software
// renderer, as the screenshots are; one benchmark per bottom menu (the argument).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchGame.h"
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

void ShellRendered(benchmark::State& state) {
    const auto game = MenuOpen(static_cast<int>(state.range(0)));
    std::string error;
    const std::unique_ptr<platform::FontSet> fonts = platform::FontSet::Open({}, error);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 720, 1520, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (fonts == nullptr || renderer == nullptr) {
        state.SkipWithError(error.empty() ? SDL_GetError() : error.c_str());
        return;
    }
    {
        platform::SceneRenderer draw(renderer, *fonts, game->scene().log);
        engine::Scene& scene = game->scene();
        draw.Draw(scene);  // the atlas is painted once, at start, as in the game
        for (auto _ : state) {
            scene.Tick(platform::HeadlessRunner::kStep);
            scene.PreRender();
            draw.Draw(scene);
            SDL_RenderPresent(renderer);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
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
BENCHMARK(RenderFloor)->Unit(benchmark::kMicrosecond);

}  // namespace icefish::bench
