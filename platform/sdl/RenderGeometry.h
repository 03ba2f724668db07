#pragma once

#include <utility>
#include <vector>

#include "engine/Image.h"
#include "engine/Math.h"
#include "platform/sdl/SmallList.h"

namespace engine {
class Camera;
struct DrawItem;
}  // namespace engine

namespace platform {

// A rectangle in output pixels with the origin at the top left, the way SDL draws.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    bool empty() const { return w <= 0.0f || h <= 0.0f; }
    engine::Vector2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
    friend bool operator==(PixelRect a, PixelRect b) = default;
};

// A part of a picture (source pixels) and where it lands (output pixels).
struct Slice {
    PixelRect src;
    PixelRect dst;
};

// The camera's viewport (fractions of the screen, origin lower left) in output pixels.
PixelRect ViewportPixels(const engine::Rect& viewport, int outputWidth, int outputHeight);

// Where a draw item lands on the output before rotation, and how many output pixels one unit
// of its space (a canvas unit or a world unit) takes.
struct ItemBox {
    PixelRect rect;
    float pixelsPerUnit = 0.0f;
};
ItemBox ItemBoxInOutput(const engine::Camera& camera, const engine::DrawItem& item,
                        int outputHeight);

// The nine parts of a picture whose corners keep their size while its middle stretches.
// `border` is in source pixels and is drawn `destBorder` output pixels wide; both shrink when the
// box is smaller than two borders. Parts without area are left out.
using Slices = SmallList<Slice, 9>;
Slices NineSlice(PixelRect src, float border, PixelRect dst, float destBorder);

// The filled part of a stretched picture: Horizontal fills from the left, Vertical from the
// bottom. The result is empty at amount 0.
Slice ClipFill(Slice slice, engine::FillMethod method, float amount);

// The filled part of a Radial360 picture as a triangle fan in the unit square of its box
// (0..1, y down): the centre first, then the edge from twelve o'clock clockwise to the fill
// angle. Empty at amount 0.
using FanPoints = SmallList<engine::Vector2, 7>;
FanPoints RadialFillFan(float amount);

// The largest box of the given aspect (width / height) centred in `box`.
PixelRect FitAspect(PixelRect box, float aspect);

// Turns a point about a pivot on the output by degrees counter-clockwise as the player sees it.
engine::Vector2 RotateOnOutput(engine::Vector2 point, engine::Vector2 pivot, float degrees);

// Places pictures on atlas pages of pageSize square, shelf by shelf, tallest first, with
// `padding` free pixels around each. A picture larger than a page gets a page of its own.
struct AtlasLayout {
    struct Place {
        int page = 0;
        int x = 0;  // of the picture itself, inside its padding
        int y = 0;
    };
    std::vector<Place> places;               // in the order of the sizes given
    std::vector<std::pair<int, int>> pages;  // width, height of each page
};
AtlasLayout PackShelves(const std::vector<std::pair<int, int>>& sizes, int pageSize, int padding);

}  // namespace platform
