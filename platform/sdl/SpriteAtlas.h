#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

#include "engine/SpriteLibrary.h"
#include "platform/sdl/RenderGeometry.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Log;
}

namespace platform {

// The scene's sprites painted from their recipes onto a few atlas textures, each with a greyed
// twin for controls that are switched off. They are painted all at once when they are added, or,
// when asked, each the first time it is looked up (so a start paints only what it shows). Then a
// sprite's greyed twin is painted only when it is first drawn greyed, and the large sprites of the
// first frame are painted at half size, then sharp at the start of the next frames.
class SpriteAtlas {
public:
    static constexpr int kPageSize = 2048;
    static constexpr int kPadding = 2;
    // Sprites of at least this many pixels (a small icon's) are drafts in the first frame, for
    // about a third of the work: on a slow phone the first frame's painting was most of its
    // start, and three in four of its sprites are icons of 128 x 128.
    static constexpr int kDraftArea = 96 * 96;
    // How long a frame may spend painting drafts sharp, past the first it paints.
    static constexpr std::chrono::milliseconds kSharpeningBudget{4};

    struct Entry {
        SDL_Texture* texture = nullptr;
        SDL_Texture* greyed = nullptr;  // painted on lookup: null until Greyed makes it
        PixelRect src;                  // where the sprite lies on its texture
        int border = 0;
    };

    SpriteAtlas(SDL_Renderer* renderer, engine::Log& log, bool paintWhenFirstDrawn = false);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Paints the sprites added to the library since the last call (or takes note of them).
    void Sync(const engine::SpriteLibrary& library);
    // Before each frame is drawn: no more drafts after the first frame, and drafts painted sharp
    // (one, and more while the frame has time).
    void BeginFrame();
    // Null for sprite 0, an unknown id, or a sprite that could not be painted.
    const Entry* Find(engine::SpriteId id);
    // The page with the sprite's greyed twin at the sprite's place on it, painted now if it was
    // not yet; null where Find has no entry.
    SDL_Texture* Greyed(engine::SpriteId id);
    std::size_t pageCount() const { return pages_.size(); }

private:
    int PageSize() const;
    void PaintOne(engine::SpriteId id, bool draft);

    SDL_Renderer* renderer_;
    engine::Log& log_;
    std::vector<Entry> entries_;  // by sprite id
    std::vector<SDL_Texture*> pages_;

    // Painting on first lookup: the library, which sprites were tried, and where the next one
    // goes on the last page pair (shelves from the top left).
    bool paintWhenFirstDrawn_ = false;
    const engine::SpriteLibrary* library_ = nullptr;
    std::vector<bool> tried_;
    struct Place {  // a painted sprite's place on its page pair, its padding included
        SDL_Texture* greyedPage = nullptr;
        int x = 0, y = 0, width = 0, height = 0;
    };
    std::vector<Place> places_;  // by sprite id
    long long framesBegun_ = 0;
    std::vector<engine::SpriteId> drafts_;  // first painted first
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
};

}  // namespace platform
