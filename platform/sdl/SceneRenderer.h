#pragma once

#include <memory>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "platform/sdl/DrawCommands.h"
#include "platform/sdl/RenderGeometry.h"
#include "platform/sdl/ScaledCopies.h"
#include "platform/sdl/SpriteAtlas.h"
#include "platform/sdl/TextCache.h"

namespace engine {
class Camera;
class GameObject;
class Scene;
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
//
// An idle game shows the same frame most of the time. Each frame is first written down as its
// drawing calls and compared with the frame drawn last: a frame like it draws nothing. Where the
// output keeps its pixels from frame to frame, as the software renderer's surface does, a frame
// in which a timer ticked draws again only the few rectangles where the calls differ; a graphics
// card's back buffer keeps nothing, so there a changed frame is drawn whole, which a graphics
// card does for little. (Keeping the frame in a texture there costs a synchronous check of the
// texture at every switch to it, which in a browser waits for the graphics process: measured,
// it doubled a page's frame time.)
class SceneRenderer {
public:
    // Sprites are painted all before the first frame, or each when first drawn.
    SceneRenderer(SDL_Renderer* renderer, FontSet& fonts, engine::Log& log,
                  bool paintWhenFirstDrawn = false);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Brings the output up to the scene's frame, and keeps the scene's screen size equal to the
    // output's. Returns whether it drew anything: when not, the output still shows this frame
    // and needs no presenting.
    bool Draw(engine::Scene& scene);
    // The next frame is drawn whole: the output lost its pixels (a window exposed, resized or
    // shown again, a graphics device reset).
    void Invalidate() { wholeNext_ = true; }

    enum class Drawn { Nothing, Changes, Whole };
    // What the last Draw drew, and with Changes, the rectangles it drew again.
    Drawn lastDrawn() const { return lastDrawn_; }
    const std::vector<SDL_Rect>& changes() const { return changes_; }
    // Draw every frame whole, as before anything was compared: for measuring what that saves.
    void DrawEveryFrameWhole(bool whole) { alwaysWhole_ = whole; }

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

    // Writing the frame down.
    DrawCommands::Stage StageOf(const engine::Scene& scene, int width, int height);
    void RecordItem(const engine::Camera& camera, const engine::DrawItem& item, int outputHeight);
    void RecordPicture(const Picture& picture, const ItemBox& box, float rotation, bool greyed);
    void RecordText(const engine::GameObject& object, const ItemBox& box, float rotation,
                    bool greyed);
    void RecordSlider(const engine::GameObject& object, const ItemBox& box, float rotation,
                      bool greyed);
    void AddRect(PixelRect rect, engine::Color color, engine::Vector2 pivot, float rotation);
    void AddUpright(SDL_Texture* texture, SDL_Rect src, PixelRect dst, SDL_Color mod);
    // For the software renderer, a picture filled from one side: the part that shows of the
    // whole picture scaled once, so that a gauge filling slowly uses the same scaled copy and
    // changes the frame only where a pixel changes. False when no scaled copy can be made.
    bool AddFilledPart(SDL_Texture* texture, Slice whole, engine::FillMethod method, float amount,
                       SDL_Color mod);
    // A radial fill of a picture, or of plain colour without a texture.
    void AddFan(SDL_Texture* texture, PixelRect dst, PixelRect src, float fill, SDL_Color color,
                engine::Vector2 pivot, float rotation);
    void Add(DrawCommand command);
    // The edge a partial fill moves, on a whole pixel, so a slowly filling gauge changes the
    // frame only when it changes a pixel.
    Slice OnWholePixels(Slice filled, Slice whole, engine::FillMethod method) const;

    // Drawing it.
    void DrawWhole();
    void DrawChanges();
    void Replay(const DrawCommand& command);
    // An upright copy of part of a texture, cut to the drawing area first.
    void CopyClipped(SDL_Texture* texture, SDL_Rect src, SDL_FRect dst);
    void DrawTurnedRect(const DrawCommand& command);
    void DrawFan(const DrawCommand& command);

    SDL_Renderer* renderer_;
    engine::Log& log_;
    SpriteAtlas atlas_;
    TextCache texts_;
    // Only the software renderer gets pictures scaled ahead; a graphics card scales for free.
    std::unique_ptr<ScaledCopies> scaled_;
    bool toldNoCamera_ = false;

    engine::DrawList list_;
    DrawCommands frame_;  // being written down
    DrawCommands shown_;  // what the output shows
    std::vector<SDL_Rect> changes_;
    const engine::GameObject* owner_ = nullptr;  // of the calls being written down
    std::uint32_t part_ = 0;
    bool outputKeepsPixels_ = false;  // the software renderer's surface
    bool wholeNext_ = true;
    bool alwaysWhole_ = false;
    Drawn lastDrawn_ = Drawn::Nothing;
};

}  // namespace platform
