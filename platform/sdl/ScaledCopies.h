#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace platform {

// Pictures already scaled to the size they are drawn at, for the software renderer: its scaled
// blit with blending goes pixel by pixel through its slowest path, while a copy at the same size
// takes the fast one. The same sprite at the same size is scaled once; copies unused for a while
// are let go.
class ScaledCopies {
public:
    explicit ScaledCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ScaledCopies();
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    struct Scaled {
        SDL_Texture* texture = nullptr;  // null when it cannot be made: draw the scaled copy
        bool opaque = false;             // no pixel of it lets anything through
    };

    // The part `src` of `source` scaled to width x height, blending like the source.
    Scaled Get(SDL_Texture* source, const SDL_Rect& src, int width, int height);
    void EndFrame();
    std::size_t size() const { return copies_.size(); }

    // Larger pictures are drawn scaled every frame rather than kept.
    static constexpr int kLargestArea = 2048 * 2048;

private:
    struct Key {
        SDL_Texture* source;
        int x, y, w, h, width, height;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Copy {
        Scaled scaled;
        std::int64_t lastUsed;
    };

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Copy, KeyHash> copies_;
    std::int64_t frame_ = 0;
};

}  // namespace platform
