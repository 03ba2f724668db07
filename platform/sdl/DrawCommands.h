#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "platform/sdl/RenderGeometry.h"

namespace platform {

// One drawing call of a frame, with everything that decides its pixels.
struct DrawCommand {
    enum class Kind : std::uint8_t {
        Rect,     // a rectangle of colour, turned about the pivot
        Picture,  // an upright part of a texture, cut to the drawing area when it is drawn
        Copy,     // a part of a texture, turned about the pivot and flipped
        Fan,      // a radial fill: a fan of triangles over its box, plain or of a texture
    };

    Kind kind = Kind::Rect;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;  // of the texture
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    // Which object drew it, and its how manyth call: only to pair the calls of two frames.
    const void* owner = nullptr;
    std::uint32_t part = 0;
    SDL_Texture* texture = nullptr;       // null for plain colour
    SDL_Color color{255, 255, 255, 255};  // of a rectangle or plain fan; a texture's tint
    SDL_Rect src{};                       // Picture, Copy: the part of the texture
    PixelRect dst;                        // where it lands before turning; a fan's box
    PixelRect fanSrc;                     // Fan: the part of the texture over its box
    float fill = 0.0f;                    // Fan: how much of the turn it covers
    float rotation = 0.0f;                // degrees, counter-clockwise as the player sees it
    engine::Vector2 pivot;
    SDL_Rect bounds{};  // every output pixel the call can touch

    // Whether two calls put the same pixels on the same picture: everything but the pairing
    // and the bounds, which follow from the rest.
    bool Same(const DrawCommand& other) const;
};

// What one frame draws: the output's size, the camera's viewport and background, and the drawing
// calls in order. Two frames compared tell which parts of the output differ between them.
//
// The textures a frame names are the atlas's pages and the text and scaled-copy caches'
// pictures. The caches keep every picture that the last frame looked up, and a frame is only
// ever compared with the one recorded just before it, so no texture named here is let go while
// a comparison can still see it.
class DrawCommands {
public:
    struct Stage {
        int width = 0;  // of the output
        int height = 0;
        SDL_Rect viewport{};  // empty without a camera: the frame is black
        SDL_Color background{0, 0, 0, 255};

        friend bool operator==(const Stage& a, const Stage& b) {
            return a.width == b.width && a.height == b.height && a.viewport.x == b.viewport.x &&
                   a.viewport.y == b.viewport.y && a.viewport.w == b.viewport.w &&
                   a.viewport.h == b.viewport.h && a.background.r == b.background.r &&
                   a.background.g == b.background.g && a.background.b == b.background.b &&
                   a.background.a == b.background.a;
        }
    };

    // At most this many separate rectangles stand for what changed; more are merged.
    static constexpr std::size_t kMostChanges = 8;

    // Starts the next frame, keeping the buffers.
    void Begin(const Stage& stage);
    // Adds a call and works out its bounds.
    void Add(DrawCommand command);

    const Stage& stage() const { return stage_; }
    const std::vector<DrawCommand>& commands() const { return commands_; }

    // The parts of the output inside the viewport that can differ between the frame `before`
    // (drawn last) and this one, as a few rectangles that do not overlap, into `changes`. False
    // when the whole frame must be drawn: the output or its viewport changed.
    bool ChangesSince(const DrawCommands& before, std::vector<SDL_Rect>& changes) const;

private:
    Stage stage_;
    std::vector<DrawCommand> commands_;
};

}  // namespace platform
