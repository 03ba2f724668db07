/*
 * Does the arithmetic of drawing without drawing anything: where boxes land on the output, how
 * pictures are cut, filled, fitted and turned, and where they lie on atlas pages. The functions
 * keep no state between calls. ViewportPixels and ItemBoxInOutput change from the engine's upward
 * y to the output's downward y; the cutting, filling and turning functions already work with y
 * down. PackShelves stands apart and deals only in whole pixel sizes.
 */
#include "platform/sdl/RenderGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"

namespace platform {

using engine::Vector2;

PixelRect ViewportPixels(const engine::Rect& viewport, int outputWidth, int outputHeight) {
    const auto w = static_cast<float>(outputWidth);
    const auto h = static_cast<float>(outputHeight);
    // The top edge is measured from above: a viewport with y 0 and height 0.5 on an output 1000
    // high starts at 500.
    const float top = (1.0f - (viewport.y + viewport.height)) * h;
    return {viewport.x * w, top, viewport.width * w, viewport.height * h};
}

ItemBox ItemBoxInOutput(const engine::Camera& camera, const engine::DrawItem& item,
                        int outputHeight) {
    const engine::Rect box = engine::ObjectRect(*item.object);
    Vector2 lowerLeft;
    Vector2 upperRight;
    ItemBox result;
    if (item.space == engine::DrawSpace::World) {
        lowerLeft = camera.WorldToScreenPoint({box.x, box.y, 0.0f});
        upperRight = camera.WorldToScreenPoint({box.x + box.width, box.y + box.height, 0.0f});
        const float units = camera.UnitsPerPixel();
        // Without a usable scale the result is 0, not an infinite number.
        result.pixelsPerUnit = units > 0.0f ? 1.0f / units : 0.0f;
    } else {
        lowerLeft = engine::Canvas::CanvasToScreen(camera, {box.x, box.y});
        upperRight =
            engine::Canvas::CanvasToScreen(camera, {box.x + box.width, box.y + box.height});
        result.pixelsPerUnit = engine::Canvas::Scale(camera);
    }
    // The upper corner gives the top edge: on an output 1000 high, screen y from 200 to 300
    // becomes top 700 and height 100.
    result.rect = {lowerLeft.x, static_cast<float>(outputHeight) - upperRight.y,
                   upperRight.x - lowerLeft.x, upperRight.y - lowerLeft.y};
    return result;
}

Slices NineSlice(PixelRect src, float border, PixelRect dst, float destBorder) {
    // Corners keep their size until two of them no longer fit, then all shrink alike.
    border = std::clamp(border, 0.0f, std::min(src.w, src.h) * 0.5f);
    destBorder = std::max(destBorder, 0.0f);
    // For a box of 30 by 100 and a border of 20 the fit is 15 / 20 = 0.75, so the corners become
    // 15 wide and the middle column has no width. The tiny lower limit keeps a border of 0 from
    // dividing by zero.
    const float fit = std::min({1.0f, dst.w * 0.5f / std::max(destBorder, 1e-6f),
                                dst.h * 0.5f / std::max(destBorder, 1e-6f)});
    destBorder *= fit;

    const float sx[4] = {src.x, src.x + border, src.x + src.w - border, src.x + src.w};
    const float sy[4] = {src.y, src.y + border, src.y + src.h - border, src.y + src.h};
    const float dx[4] = {dst.x, dst.x + destBorder, dst.x + dst.w - destBorder, dst.x + dst.w};
    const float dy[4] = {dst.y, dst.y + destBorder, dst.y + dst.h - destBorder, dst.y + dst.h};

    Slices slices;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Slice slice{
                {sx[column], sy[row], sx[column + 1] - sx[column], sy[row + 1] - sy[row]},
                {dx[column], dy[row], dx[column + 1] - dx[column], dy[row + 1] - dy[row]}};
            // With both borders 0 only the middle part has area, and it covers the whole box.
            if (!slice.src.empty() && !slice.dst.empty()) slices.push_back(slice);
        }
    }
    return slices;
}

Slice ClipFill(Slice slice, engine::FillMethod method, float amount) {
    amount = engine::Clamp01(amount);
    // Source and destination are cut by the same share, so the picture is uncovered, not squeezed.
    // Any method other than these two returns the slice whole.
    if (method == engine::FillMethod::Horizontal) {
        slice.src.w *= amount;
        slice.dst.w *= amount;
    } else if (method == engine::FillMethod::Vertical) {
        const float cut = 1.0f - amount;
        // The top edge moves down before the height shrinks, since the shift needs the full
        // height: amount 0.25 of a box at y 0 and 100 high leaves y 75 and height 25.
        slice.src.y += slice.src.h * cut;
        slice.src.h *= amount;
        slice.dst.y += slice.dst.h * cut;
        slice.dst.h *= amount;
    }
    return slice;
}

FanPoints RadialFillFan(float amount) {
    amount = engine::Clamp01(amount);
    if (amount <= 0.0f) return {};
    const auto edgeAt = [](float turn) {
        const float angle = turn * 2.0f * std::numbers::pi_v<float>;
        const float dx = std::sin(angle);
        const float dy = -std::cos(angle);
        // Stretches the direction until its longer part is half the box, which puts the point on
        // the edge: an eighth of a turn gives the corner (1, 0). The longer part is never below
        // about 0.7, so the division is sound.
        const float reach = 0.5f / std::max(std::abs(dx), std::abs(dy));
        return Vector2{0.5f + dx * reach, 0.5f + dy * reach};
    };
    FanPoints fan;
    fan.push_back({0.5f, 0.5f});
    fan.push_back({0.5f, 0.0f});
    // The corners lie at an eighth, three eighths, five eighths and seven eighths of a turn.
    static constexpr Vector2 kCorners[4] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (int corner = 0; corner < 4; ++corner) {
        const float turn = (static_cast<float>(corner) * 2.0f + 1.0f) / 8.0f;
        // Strictly less, so at exactly an eighth the corner comes from edgeAt alone and not twice.
        // Amount 0.5 passes two corners and makes five points; a full turn makes seven, all that
        // FanPoints is declared for.
        if (turn < amount) fan.push_back(kCorners[corner]);
    }
    // A full turn ends on the very point it began with, free of the rounding in sine and cosine,
    // so the fan closes.
    fan.push_back(amount >= 1.0f ? Vector2{0.5f, 0.0f} : edgeAt(amount));
    return fan;
}

PixelRect FitAspect(PixelRect box, float aspect) {
    if (aspect <= 0.0f || box.empty()) return box;
    // Too wide a box keeps its height: 200 by 100 at aspect 1 becomes 100 by 100, moved 50 to the
    // right.
    if (box.w / box.h > aspect) {
        const float w = box.h * aspect;
        return {box.x + (box.w - w) * 0.5f, box.y, w, box.h};
    }
    const float h = box.w / aspect;
    return {box.x, box.y + (box.h - h) * 0.5f, box.w, h};
}

Vector2 RotateOnOutput(Vector2 point, Vector2 pivot, float degrees) {
    // The output's y axis points down, so a counter-clockwise turn on the screen is a clockwise
    // one in its numbers.
    const float angle = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float dx = point.x - pivot.x;
    const float dy = point.y - pivot.y;
    // At 90 degrees a point 10 to the right of the pivot lands 10 above it, at pivot.y - 10.
    return {pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c};
}

AtlasLayout PackShelves(const std::vector<std::pair<int, int>>& sizes, int pageSize, int padding) {
    AtlasLayout layout;
    layout.places.resize(sizes.size());
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts indices, so `places` keeps the caller's order; being stable, it lays out equal heights
    // in the order given.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return sizes[a].second > sizes[b].second;
    });

    int page = -1;
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
    const auto newPage = [&] {
        layout.pages.emplace_back(0, 0);
        page = static_cast<int>(layout.pages.size()) - 1;
        shelfX = shelfY = shelfHeight = 0;
    };
    for (const std::size_t index : order) {
        const int w = std::max(sizes[index].first, 0) + padding * 2;
        const int h = std::max(sizes[index].second, 0) + padding * 2;
        if (w > pageSize || h > pageSize) {
            // Too big to share a page; the shelf page in use stays open for the rest.
            layout.pages.emplace_back(w, h);
            layout.places[index] = {static_cast<int>(layout.pages.size()) - 1, padding, padding};
            continue;
        }
        // Opened only when a picture needs it, so a list of nothing but oversized pictures leaves
        // no empty page.
        if (page < 0) newPage();
        // With pages of 256 and padding 1, three pictures of 200 by 100 take 202 by 102 each: the
        // second starts a shelf at y 102, and the third, due at 204, would end at 306 and opens a
        // new page.
        if (shelfX + w > pageSize) {
            shelfY += shelfHeight;
            shelfX = shelfHeight = 0;
        }
        if (shelfY + h > pageSize) newPage();
        layout.places[index] = {page, shelfX + padding, shelfY + padding};
        auto& [pageW, pageH] = layout.pages[static_cast<std::size_t>(page)];
        // A page grows only as far as its pictures reach, so it can end up smaller than pageSize.
        pageW = std::max(pageW, shelfX + w);
        pageH = std::max(pageH, shelfY + h);
        shelfX += w;
        // Tallest come first, so the first picture on a shelf sets its height and later ones fit
        // under it.
        shelfHeight = std::max(shelfHeight, h);
    }
    return layout;
}

}  // namespace platform
