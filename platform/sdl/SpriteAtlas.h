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
// twin for controls that are switched off.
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

    SpriteAtlas(SDL_Renderer* renderer, engine::Log& log);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Paints the sprites added to the library since the last call.
    void Sync(const engine::SpriteLibrary& library);
    // Null for sprite 0, an unknown id, or a sprite that could not be painted.
    const Entry* Find(engine::SpriteId id) const;
    std::size_t pageCount() const { return pages_.size(); }

private:
    SDL_Renderer* renderer_;
    engine::Log& log_;
    std::vector<Entry> entries_;  // by sprite id
    std::vector<SDL_Texture*> pages_;
};

}  // namespace platform
