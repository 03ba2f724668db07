#pragma once

#include <memory>

#include "engine/Image.h"
#include "engine/Math.h"
#include "platform/sdl/RenderGeometry.h"
#include "platform/sdl/ScaledCopies.h"
#include "platform/sdl/SpriteAtlas.h"
#include "platform/sdl/TextCache.h"

namespace engine {
class Camera;
class GameObject;
class Scene;
struct DrawItem;
}  // namespace engine

namespace platform {

class FontSet;

// A label as it is drawn: its rasterised text and where it lands on the output before rotation.
struct PlacedLabel {
    const TextCache::Label* label = nullptr;  // null for empty text or text too small to draw
    PixelRect at;
    int pixelSize = 0;  // of the font
};

// Lays a label out the way the renderer draws it: the font size follows the object's scale, as
// its box does, and a sentence too wide for its box breaks between words.
PlacedLabel PlaceLabel(TextCache& texts, const engine::GameObject& object, const ItemBox& box,
                       bool greyed);

// Draws a scene's frame: black everywhere, the main camera's viewport in its background colour,
// and inside it the world through the camera, then the screen canvases over it.
class SceneRenderer {
public:
    // Sprites are painted all before the first frame, or each when first drawn.
    SceneRenderer(SDL_Renderer* renderer, FontSet& fonts, engine::Log& log,
                  bool paintWhenFirstDrawn = false);

    // Draws into the renderer's whole output and keeps the scene's screen size equal to it.
    void Draw(engine::Scene& scene);

    TextCache& texts() { return texts_; }
    SpriteAtlas& atlas() { return atlas_; }

private:
    // How one picture is drawn: which part of which sprite, its tint, fill and turn.
    struct Picture {
        engine::SpriteId sprite = 0;
        engine::Color color;
        engine::ImageType type = engine::ImageType::Simple;
        engine::FillMethod fillMethod = engine::FillMethod::Horizontal;
        float fillAmount = 1.0f;
        bool preserveAspect = false;
        bool flipX = false;
        bool flipY = false;
    };

    void DrawItem(const engine::Camera& camera, const engine::DrawItem& item, int outputHeight);
    void DrawPicture(const Picture& picture, const ItemBox& box, float rotation, bool greyed);
    // An upright copy of part of a texture, cut to the drawing area first.
    void CopyClipped(SDL_Texture* texture, SDL_Rect src, SDL_FRect dst);
    void DrawRect(PixelRect rect, engine::Color color, engine::Vector2 pivot, float rotation);
    void DrawFan(const std::vector<engine::Vector2>& fan, PixelRect dst, PixelRect src,
                 SDL_Texture* texture, engine::Color color, engine::Vector2 pivot, float rotation);
    void DrawText(const engine::GameObject& object, const ItemBox& box, float rotation,
                  bool greyed);
    void DrawSlider(const engine::GameObject& object, const ItemBox& box, float rotation,
                    bool greyed);

    SDL_Renderer* renderer_;
    engine::Log& log_;
    SpriteAtlas atlas_;
    TextCache texts_;
    // Only the software renderer gets pictures scaled ahead; a graphics card scales for free.
    std::unique_ptr<ScaledCopies> scaled_;
    bool toldNoCamera_ = false;
};

}  // namespace platform
