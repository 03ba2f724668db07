// The floor of a window's idle cost: a window of the game's size and place that only clears and
// presents, 30 times a second, through the renderer SDL picks by default (SDL_RENDER_DRIVER and
// the other SDL settings choose as they do for the game). scripts/idle-cpu runs it beside the
// game and compares what the two cost.
//
//   icefish_present_floor [SECONDS]   runs for SECONDS (default: until the window is closed)

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/sdl/WindowPlacement.h"

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : -1.0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "icefish_present_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    const SDL_Rect place = platform::WindowPlacement::Fit(usable).window;
    SDL_Window* window = SDL_CreateWindow("present floor", place.x, place.y, place.w, place.h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        std::fprintf(stderr, "icefish_present_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::printf("present floor: %d x %d with %s\n", place.w, place.h, info.name);
    std::fflush(stdout);

    constexpr Uint32 kFrameMs = 1000 / 30;
    const Uint64 start = SDL_GetTicks64();
    for (bool open = true; open;) {
        const Uint64 frameStart = SDL_GetTicks64();
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT) open = false;
        }
        SDL_SetRenderDrawColor(renderer, 20, 40, 80, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        const Uint64 now = SDL_GetTicks64();
        if (seconds >= 0.0 && static_cast<double>(now - start) >= seconds * 1000.0) break;
        if (now - frameStart < kFrameMs)
            SDL_Delay(kFrameMs - static_cast<Uint32>(now - frameStart));
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
