#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

using SpriteId = std::int32_t;  // 0 = no sprite

// Straight-alpha RGBA pixels, row by row from the top, one 0xAARRGGBB word per pixel.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// A sprite is painted by code when the platform first needs it.
struct SpriteRecipe {
    std::string name;
    int width = 0;  // pixels of the painted picture
    int height = 0;
    int border = 0;  // a nine-slice border in pixels; 0 for a picture that is simply stretched
    // Paints the picture into the bitmap at the size it comes with: the recipe's own, or a smaller
    // one for a quick draft. A recipe that cannot scale its picture paints it at its own size.
    std::function<void(Bitmap&)> paint;
};

// The sprites of a scene, by id and by name.
class SpriteLibrary {
public:
    SpriteLibrary();

    SpriteId Add(SpriteRecipe recipe);
    // The id of a sprite name; 0 if there is none.
    SpriteId Find(std::string_view name) const;
    const SpriteRecipe& Get(SpriteId id) const;
    std::size_t size() const { return recipes_.size(); }

private:
    std::vector<SpriteRecipe> recipes_;
    std::unordered_map<std::string, SpriteId> byName_;
};

}  // namespace engine
