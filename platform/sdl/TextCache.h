#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/Text.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class FontSet;

// What a label looks like once rasterised; its alpha is applied when it is drawn.
struct TextKey {
    std::string text;
    int pixelSize = 0;
    bool bold = false;
    std::uint32_t rgb = 0xFFFFFF;
    int outline = 0;  // pixels
    std::uint32_t outlineRgb = 0;
    int wrapWidth = 0;  // pixels; 0 breaks lines only at line feeds
    engine::TextAlign align = engine::TextAlign::Center;

    friend bool operator==(const TextKey&, const TextKey&) = default;
};

struct TextKeyHash {
    std::size_t operator()(const TextKey& key) const;
};

// Rasterised labels by look, so a label that did not change is not rasterised again. Labels not
// drawn for a while are let go.
class TextCache {
public:
    static constexpr std::uint64_t kKeptFrames = 90;

    struct Label {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    TextCache(SDL_Renderer* renderer, FontSet& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The label, rasterised now if it is not cached. Null for empty text or when rasterising
    // fails.
    const Label* Get(const TextKey& key);
    // Width in pixels of a line of text as the key's font would draw it.
    int MeasureWidth(const TextKey& key);
    // Lets go of the labels that were not used in the last kKeptFrames frames.
    void EndFrame();
    // A key to fill in for the next lookup. Its text keeps its storage from one lookup to the
    // next, so looking up the labels of a frame allocates nothing.
    TextKey& lookupKey() { return lookup_; }

    std::size_t size() const { return labels_.size(); }
    std::uint64_t rasterised() const { return rasterised_; }

private:
    SDL_Texture* Rasterise(const TextKey& key, int& width, int& height);

    SDL_Renderer* renderer_;
    FontSet& fonts_;
    std::unordered_map<TextKey, Label, TextKeyHash> labels_;
    TextKey lookup_;
    std::uint64_t frame_ = 0;
    std::uint64_t rasterised_ = 0;
};

}  // namespace platform
