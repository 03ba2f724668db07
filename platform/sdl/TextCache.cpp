/*
 * Turns text and its look into textures and keeps them for later frames. Get answers from labels_
 * or has Rasterise draw the text, and stamps the label with frame_, which EndFrame advances after
 * dropping labels whose stamp is too old. EndFrame therefore has to run once a frame, after the
 * lookups. A label from Get stays valid until EndFrame drops it, and the cache must be destroyed
 * before its renderer, which would take the textures with it.
 */
#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>

#include "platform/sdl/FontSet.h"

namespace platform {
namespace {

// Takes 0xRRGGBB: 0xFF8000 becomes red 255, green 128, blue 0.
SDL_Color ToSdl(std::uint32_t rgb) {
    return {static_cast<Uint8>((rgb >> 16) & 0xFF), static_cast<Uint8>((rgb >> 8) & 0xFF),
            static_cast<Uint8>(rgb & 0xFF), 255};
}

int WrappedAlign(engine::TextAlign align) {
    switch (align) {
        case engine::TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case engine::TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case engine::TextAlign::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

// Covers the same fields as operator==, each mixed into the hash so far, so equal values in
// different fields still count differently.
std::size_t TextKeyHash::operator()(const TextKey& key) const {
    std::size_t hash = std::hash<std::string>()(key.text);
    const auto mix = [&hash](std::uint64_t value) {
        hash ^=
            std::hash<std::uint64_t>()(value) + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    };
    mix(static_cast<std::uint64_t>(key.pixelSize));
    mix(key.bold ? 1 : 0);
    mix(key.rgb);
    mix(static_cast<std::uint64_t>(key.outline));
    mix(key.outlineRgb);
    mix(static_cast<std::uint64_t>(key.wrapWidth));
    mix(static_cast<std::uint64_t>(key.align));
    return hash;
}

TextCache::TextCache(SDL_Renderer* renderer, FontSet& fonts) : renderer_(renderer), fonts_(fonts) {}

TextCache::~TextCache() {
    for (auto& entry : labels_) SDL_DestroyTexture(entry.second.texture);
}

const TextCache::Label* TextCache::Get(const TextKey& key) {
    if (key.text.empty() || key.pixelSize <= 0) return nullptr;
    if (auto found = labels_.find(key); found != labels_.end()) {
        found->second.lastUsed = frame_;
        return &found->second;
    }
    Label label;
    label.texture = Rasterise(key, label.width, label.height);
    // A failure is not stored, so the next Get for this key tries again.
    if (label.texture == nullptr) return nullptr;
    label.lastUsed = frame_;
    // The map copies the key, so the caller may refill lookupKey() at once. Later insertions do
    // not move the label.
    return &labels_.emplace(key, label).first->second;
}

int TextCache::MeasureWidth(const TextKey& key) {
    TTF_Font* font = fonts_.Face(key.bold, key.pixelSize);
    int width = 0;
    int height = 0;
    if (font == nullptr || TTF_SizeUTF8(font, key.text.c_str(), &width, &height) != 0) return 0;
    // The rim adds to both sides: 100 pixels with an outline of 2 make 104.
    return width + key.outline * 2;
}

void TextCache::EndFrame() {
    for (auto it = labels_.begin(); it != labels_.end();) {
        // A label last used in frame 10 survives the end of frame 99 and goes at the end of frame
        // 100.
        if (frame_ - it->second.lastUsed >= kKeptFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = labels_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

SDL_Texture* TextCache::Rasterise(const TextKey& key, int& width, int& height) {
    TTF_Font* font = fonts_.Face(key.bold, key.pixelSize);
    if (font == nullptr) return nullptr;
    // Alignment is a setting of the font, which other labels share, so it is set before each
    // drawing.
    TTF_SetFontWrappedAlign(font, WrappedAlign(key.align));
    const auto wrap = static_cast<Uint32>(key.wrapWidth > 0 ? key.wrapWidth : 0);

    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), ToSdl(key.rgb), wrap);
    if (surface == nullptr) return nullptr;
    if (key.outline > 0) {
        // The rim is the same text drawn with a glyph outline; the fill goes on top of it.
        TTF_Font* rimFont = fonts_.Face(key.bold, key.pixelSize, key.outline);  // `font` may go
        SDL_Surface* rim = nullptr;
        if (rimFont != nullptr) {
            TTF_SetFontWrappedAlign(rimFont, WrappedAlign(key.align));
            rim = TTF_RenderUTF8_Blended_Wrapped(rimFont, key.text.c_str(), ToSdl(key.outlineRgb),
                                                 wrap);
        }
        if (rim != nullptr) {
            // The rim's picture is larger by the outline on each side, so the fill starts that far
            // in.
            SDL_Rect at{key.outline, key.outline, surface->w, surface->h};
            SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(surface, nullptr, rim, &at);
            SDL_FreeSurface(surface);
            surface = rim;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    width = surface->w;
    height = surface->h;
    SDL_FreeSurface(surface);
    if (texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);  // for turned labels
    ++rasterised_;
    return texture;
}

}  // namespace platform
