#pragma once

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
// when asked, each the first time it is looked up (so a start paints only what it shows).
class SpriteAtlas {
public:
    static constexpr int kPageSize = 2048;
    static constexpr int kPadding = 2;

    struct Entry {
        SDL_Texture* texture = nullptr;
        SDL_Texture* greyed = nullptr;
        PixelRect src;  // where the sprite lies on its texture
        int border = 0;
    };

    SpriteAtlas(SDL_Renderer* renderer, engine::Log& log, bool paintWhenFirstDrawn = false);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Paints the sprites added to the library since the last call (or takes note of them).
    void Sync(const engine::SpriteLibrary& library);
    // Null for sprite 0, an unknown id, or a sprite that could not be painted.
    const Entry* Find(engine::SpriteId id);
    std::size_t pageCount() const { return pages_.size(); }

private:
    int PageSize() const;
    void PaintOne(engine::SpriteId id);

    SDL_Renderer* renderer_;
    engine::Log& log_;
    std::vector<Entry> entries_;  // by sprite id
    std::vector<SDL_Texture*> pages_;

    // Painting on first lookup: the library, which sprites were tried, and where the next one
    // goes on the last page pair (shelves from the top left).
    bool paintWhenFirstDrawn_ = false;
    const engine::SpriteLibrary* library_ = nullptr;
    std::vector<bool> tried_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
};

}  // namespace platform
