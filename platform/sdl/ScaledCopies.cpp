/*
 * Makes scaled textures on demand and hands the same one back for as long as it stays in use. Get
 * looks a request up by source texture, source rectangle and target size, and renders a new copy
 * only on a miss. Each hit stamps the copy with the current frame number; EndFrame, meant to run
 * once a frame, moves that number on and destroys copies left unstamped too long. The cache owns
 * its textures, so callers must not destroy them.
 */
#include "platform/sdl/ScaledCopies.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace platform {
namespace {

// EndFrame counts first and compares after, so a copy last used in frame 10 outlives the step to
// frame 100 and goes at frame 101.
constexpr std::int64_t kKeepFrames = 90;

}  // namespace

std::size_t ScaledCopies::KeyHash::operator()(const Key& key) const {
    std::size_t hash = std::hash<const void*>()(key.source);
    for (int value : {key.x, key.y, key.w, key.h, key.width, key.height}) {
        hash = hash * 1000003u ^ std::hash<int>()(value);
    }
    return hash;
}

ScaledCopies::~ScaledCopies() {
    for (auto& entry : copies_) SDL_DestroyTexture(entry.second.scaled.texture);
}

ScaledCopies::Scaled ScaledCopies::Get(SDL_Texture* source, const SDL_Rect& src, int width,
                                       int height) {
    if (width <= 0 || height <= 0 || width * height > kLargestArea) return {};
    const Key key{source, src.x, src.y, src.w, src.h, width, height};
    if (const auto found = copies_.find(key); found != copies_.end()) {
        found->second.lastUsed = frame_;
        return found->second.scaled;
    }
    SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, width, height);
    if (copy == nullptr) return {};
    // The pixels as they are, neither tinted nor blended: the tint comes when it is drawn.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    SDL_GetTextureBlendMode(source, &blend);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    // Get runs while a frame is being recorded, so the caller's render target is remembered here
    // and put back below, whether or not the copy was made.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    const bool made = SDL_SetRenderTarget(renderer_, copy) == 0 &&
                      SDL_RenderCopy(renderer_, source, &src, nullptr) == 0;
    // An opaque copy can later be drawn without blending, which is several times faster.
    bool opaque = false;
    if (made) {
        // Reading pixels back is slow, but happens once for each copy made. If it fails, the copy
        // counts as not opaque and is drawn blended.
        std::vector<Uint32> pixels(static_cast<std::size_t>(width) *
                                   static_cast<std::size_t>(height));
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                 width * 4) == 0) {
            opaque = std::all_of(pixels.begin(), pixels.end(),
                                 [](Uint32 pixel) { return (pixel >> 24) == 0xFF; });
        }
    }
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    SDL_SetTextureBlendMode(source, blend);
    if (!made) {
        SDL_DestroyTexture(copy);
        return {};
    }
    SDL_SetTextureBlendMode(copy, blend);
    const Scaled scaled{copy, opaque};
    copies_.emplace(key, Copy{scaled, frame_});
    return scaled;
}

void ScaledCopies::EndFrame() {
    ++frame_;
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.scaled.texture);
            it = copies_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
