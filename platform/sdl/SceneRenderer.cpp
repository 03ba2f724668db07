#include "platform/sdl/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

namespace platform {
namespace {

using engine::Color;
using engine::Vector2;

constexpr int kLargestFontPixels = 400;

Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(engine::Clamp01(channel) * 255.0f));
}

SDL_Color ToSdl(Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

std::uint32_t Rgb(Color color) {
    return (static_cast<std::uint32_t>(ToByte(color.r)) << 16) |
           (static_cast<std::uint32_t>(ToByte(color.g)) << 8) | ToByte(color.b);
}

float Luminance(Color color) {
    return 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
}

// The grey a colour takes inside a switched-off control; the sprite atlas greys the same way.
Color Greyed(Color color) {
    return color.Greyed();
}

SDL_Rect Whole(PixelRect rect) {
    const auto left = static_cast<int>(std::lround(rect.x));
    const auto top = static_cast<int>(std::lround(rect.y));
    return {left, top, static_cast<int>(std::lround(rect.x + rect.w)) - left,
            static_cast<int>(std::lround(rect.y + rect.h)) - top};
}

PixelRect MirrorX(PixelRect rect, float pivotX) {
    rect.x = pivotX * 2.0f - rect.x - rect.w;
    return rect;
}

PixelRect MirrorY(PixelRect rect, float pivotY) {
    rect.y = pivotY * 2.0f - rect.y - rect.h;
    return rect;
}

}  // namespace

PlacedLabel PlaceLabel(TextCache& texts, const engine::GameObject& object, const ItemBox& box,
                       bool greyed) {
    PlacedLabel placed;
    const auto* text = object.GetComponent<engine::Text>();
    if (text == nullptr || text->text().empty()) return placed;
    // A label grows and shrinks with its object, like its box and hit area.
    const float scale = std::abs(object.transform().lossyScale().y);
    const float pixelsPerUnit = box.pixelsPerUnit * scale;
    const auto pixelSize = static_cast<int>(std::lround(text->fontSize * pixelsPerUnit));
    if (pixelSize < 1) return placed;

    const Color color = greyed ? Greyed(text->color) : text->color;
    const Color rim = greyed ? Greyed(text->outlineColor) : text->outlineColor;
    TextKey key;
    key.text = text->text();
    key.pixelSize = std::min(pixelSize, kLargestFontPixels);
    key.bold = text->bold;
    key.rgb = Rgb(color);
    key.outline = text->outline > 0.0f
                      ? std::max(1, static_cast<int>(std::lround(text->outline * pixelsPerUnit)))
                      : 0;
    key.outlineRgb = Rgb(rim);
    key.align = text->align;

    const TextCache::Label* label = texts.Get(key);
    // A sentence too wide for its box breaks between words; a number or a name never does.
    const auto boxWidth = static_cast<int>(box.rect.w);
    if (label != nullptr && label->width > boxWidth && boxWidth > 0 &&
        key.text.find(' ') != std::string::npos && key.text.find('\n') == std::string::npos) {
        key.wrapWidth = boxWidth;
        if (const TextCache::Label* wrapped = texts.Get(key)) label = wrapped;
    }
    if (label == nullptr) return placed;

    float x = box.rect.x + (box.rect.w - static_cast<float>(label->width)) * 0.5f;
    if (text->align == engine::TextAlign::Left) x = box.rect.x;
    if (text->align == engine::TextAlign::Right)
        x = box.rect.x + box.rect.w - static_cast<float>(label->width);
    const float y = box.rect.y + (box.rect.h - static_cast<float>(label->height)) * 0.5f;
    placed.label = label;
    placed.pixelSize = key.pixelSize;
    placed.at = {std::round(x), std::round(y), static_cast<float>(label->width),
                 static_cast<float>(label->height)};
    return placed;
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontSet& fonts, engine::Log& log,
                             bool paintWhenFirstDrawn)
    : renderer_(renderer),
      log_(log),
      atlas_(renderer, log, paintWhenFirstDrawn),
      texts_(renderer, fonts) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        scaled_ = std::make_unique<ScaledCopies>(renderer);
    }
}

void SceneRenderer::Draw(engine::Scene& scene) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    scene.screen.width = width;
    scene.screen.height = height;
    atlas_.Sync(scene.sprites);

    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // The bars around the viewport take the camera's background, the scene's own colour.
    const engine::Camera* camera = scene.mainCamera();
    const SDL_Color bars =
        camera != nullptr ? ToSdl(camera->backgroundColor) : SDL_Color{0, 0, 0, 255};
    SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
    SDL_RenderClear(renderer_);

    if (camera == nullptr) {
        if (!toldNoCamera_) log_.Warning("the scene has no main camera; the frame stays black");
        toldNoCamera_ = true;
        texts_.EndFrame();
        if (scaled_) scaled_->EndFrame();
        return;
    }
    const SDL_Rect viewport = Whole(ViewportPixels(camera->viewport, width, height));
    if (viewport.w > 0 && viewport.h > 0) {
        // Everything stays inside the viewport.
        SDL_RenderSetClipRect(renderer_, &viewport);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (const engine::DrawItem& item : engine::BuildDrawList(scene)) {
            DrawItem(*camera, item, height);
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    texts_.EndFrame();
    if (scaled_) scaled_->EndFrame();
}

void SceneRenderer::DrawItem(const engine::Camera& camera, const engine::DrawItem& item,
                             int outputHeight) {
    const engine::GameObject& object = *item.object;
    const ItemBox box = ItemBoxInOutput(camera, item, outputHeight);
    const float rotation = object.transform().rotation();
    const Vector2 scale = object.transform().lossyScale();

    if (const auto* sprite = object.GetComponent<engine::SpriteRenderer>()) {
        Picture picture;
        picture.sprite = sprite->sprite;
        picture.color = sprite->color;
        picture.flipX = sprite->flipX != (scale.x < 0.0f);
        picture.flipY = scale.y < 0.0f;
        DrawPicture(picture, box, rotation, item.greyed);
    }
    if (const auto* image = object.GetComponent<engine::Image>()) {
        Picture picture;
        picture.sprite = image->sprite;
        picture.color = image->color;
        picture.type = image->type;
        picture.fillMethod = image->fillMethod;
        picture.fillAmount = image->fillAmount();
        picture.preserveAspect = image->preserveAspect;
        picture.flipX = scale.x < 0.0f;
        picture.flipY = scale.y < 0.0f;
        DrawPicture(picture, box, rotation, item.greyed);
    }
    if (object.GetComponent<engine::Slider>() != nullptr) {
        DrawSlider(object, box, rotation, item.greyed);
    }
    if (object.GetComponent<engine::Text>() != nullptr)
        DrawText(object, box, rotation, item.greyed);
}

void SceneRenderer::DrawPicture(const Picture& picture, const ItemBox& box, float rotation,
                                bool greyed) {
    const Vector2 pivot = box.rect.centre();
    const SpriteAtlas::Entry* entry = atlas_.Find(picture.sprite);
    const bool filled = picture.type == engine::ImageType::Filled;
    const bool radial = filled && picture.fillMethod == engine::FillMethod::Radial360;

    if (entry == nullptr) {
        const Color color = greyed ? Greyed(picture.color) : picture.color;
        if (radial) {
            DrawFan(RadialFillFan(picture.fillAmount), box.rect, {}, nullptr, color, pivot,
                    rotation);
            return;
        }
        PixelRect rect = box.rect;
        if (filled) rect = ClipFill({rect, rect}, picture.fillMethod, picture.fillAmount).dst;
        if (picture.flipX) rect = MirrorX(rect, pivot.x);
        if (picture.flipY) rect = MirrorY(rect, pivot.y);
        DrawRect(rect, color, pivot, rotation);
        return;
    }

    SDL_Texture* texture = greyed ? entry->greyed : entry->texture;
    Color tint = picture.color;
    if (greyed) {
        const float grey = Luminance(tint);
        tint = {grey, grey, grey, tint.a};
    }
    PixelRect dst = box.rect;
    if (picture.preserveAspect && entry->src.h > 0.0f) {
        dst = FitAspect(dst, entry->src.w / entry->src.h);
    }
    if (radial) {
        DrawFan(RadialFillFan(picture.fillAmount), dst, entry->src, texture, tint, pivot, rotation);
        return;
    }

    std::vector<Slice> slices;
    if (picture.type == engine::ImageType::Sliced && entry->border > 0) {
        // One sprite pixel of border takes one unit of the box's space.
        slices = NineSlice(entry->src, static_cast<float>(entry->border), dst,
                           static_cast<float>(entry->border) * box.pixelsPerUnit);
    } else if (filled) {
        slices.push_back(ClipFill({entry->src, dst}, picture.fillMethod, picture.fillAmount));
    } else {
        slices.push_back({entry->src, dst});
    }

    const SDL_Color mod = ToSdl(tint);
    SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(texture, mod.a);
    const auto flip = static_cast<SDL_RendererFlip>((picture.flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                    (picture.flipY ? SDL_FLIP_VERTICAL : 0));
    for (const Slice& slice : slices) {
        const SDL_Rect src = Whole(slice.src);
        if (src.w <= 0 || src.h <= 0 || slice.dst.empty()) continue;
        PixelRect place = slice.dst;
        if (picture.flipX) place = MirrorX(place, pivot.x);
        if (picture.flipY) place = MirrorY(place, pivot.y);
        const SDL_FRect dstRect{place.x, place.y, place.w, place.h};
        const SDL_FPoint centre{pivot.x - place.x, pivot.y - place.y};
        // The software renderer turns every rotated copy through a scratch surface, and so a
        // scaled copy that reaches past the drawing area: an upright picture is cut to the area
        // first, and takes the plain scaled blit.
        if (rotation == 0.0f && flip == SDL_FLIP_NONE) {
            CopyClipped(texture, src, dstRect);
        } else {
            SDL_RenderCopyExF(renderer_, texture, &src, &dstRect, -static_cast<double>(rotation),
                              &centre, flip);
        }
    }
}

void SceneRenderer::CopyClipped(SDL_Texture* texture, SDL_Rect src, SDL_FRect dst) {
    if (scaled_) {
        // Whole pixels, with the edges rounded where they lie, so that the slices of a framed
        // picture still meet.
        const float left = std::round(dst.x);
        const float top = std::round(dst.y);
        dst = {left, top, std::round(dst.x + dst.w) - left, std::round(dst.y + dst.h) - top};
        const int width = static_cast<int>(dst.w);
        const int height = static_cast<int>(dst.h);
        const ScaledCopies::Scaled copy = width == src.w && height == src.h
                                              ? ScaledCopies::Scaled{}
                                              : scaled_->Get(texture, src, width, height);
        if (copy.texture != nullptr) {
            Uint8 r = 255, g = 255, b = 255, a = 255;
            SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
            SDL_GetTextureColorMod(texture, &r, &g, &b);
            SDL_GetTextureAlphaMod(texture, &a);
            SDL_GetTextureBlendMode(texture, &blend);
            SDL_SetTextureColorMod(copy.texture, r, g, b);
            SDL_SetTextureAlphaMod(copy.texture, a);
            SDL_SetTextureBlendMode(copy.texture,
                                    copy.opaque && a == 255 ? SDL_BLENDMODE_NONE : blend);
            texture = copy.texture;
            src = {0, 0, width, height};
        }
    }
    SDL_Rect area;
    SDL_RenderGetClipRect(renderer_, &area);
    if (SDL_RectEmpty(&area)) {
        area.x = area.y = 0;
        SDL_GetRendererOutputSize(renderer_, &area.w, &area.h);
    }
    const float left = std::max(dst.x, static_cast<float>(area.x));
    const float top = std::max(dst.y, static_cast<float>(area.y));
    const float right = std::min(dst.x + dst.w, static_cast<float>(area.x + area.w));
    const float bottom = std::min(dst.y + dst.h, static_cast<float>(area.y + area.h));
    if (right <= left || bottom <= top || dst.w <= 0.0f || dst.h <= 0.0f) return;
    if (left == dst.x && top == dst.y && right == dst.x + dst.w && bottom == dst.y + dst.h) {
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
        return;
    }
    // The same part of the source, in proportion, as the part of the picture that shows.
    const float sx = static_cast<float>(src.w) / dst.w;
    const float sy = static_cast<float>(src.h) / dst.h;
    const float srcLeft = static_cast<float>(src.x) + (left - dst.x) * sx;
    const float srcTop = static_cast<float>(src.y) + (top - dst.y) * sy;
    SDL_Rect cut{static_cast<int>(std::floor(srcLeft)), static_cast<int>(std::floor(srcTop)), 0, 0};
    cut.w = std::max(1, static_cast<int>(std::ceil(srcLeft + (right - left) * sx)) - cut.x);
    cut.h = std::max(1, static_cast<int>(std::ceil(srcTop + (bottom - top) * sy)) - cut.y);
    // The whole source pixels cover a little more than the visible part: widen it to match.
    const SDL_FRect shown{dst.x + (static_cast<float>(cut.x - src.x)) / sx,
                          dst.y + (static_cast<float>(cut.y - src.y)) / sy,
                          static_cast<float>(cut.w) / sx, static_cast<float>(cut.h) / sy};
    SDL_RenderCopyF(renderer_, texture, &cut, &shown);
}

void SceneRenderer::DrawRect(PixelRect rect, Color color, Vector2 pivot, float rotation) {
    if (rect.empty() || color.a <= 0.0f) return;
    const SDL_Color c = ToSdl(color);
    if (rotation == 0.0f) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        const SDL_FRect box{rect.x, rect.y, rect.w, rect.h};
        SDL_RenderFillRectF(renderer_, &box);
        return;
    }
    const Vector2 corners[4] = {{rect.x, rect.y},
                                {rect.x + rect.w, rect.y},
                                {rect.x + rect.w, rect.y + rect.h},
                                {rect.x, rect.y + rect.h}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = RotateOnOutput(corners[i], pivot, rotation);
        vertices[i] = {{p.x, p.y}, c, {0.0f, 0.0f}};
    }
    static constexpr int kIndices[6] = {0, 1, 2, 2, 3, 0};
    SDL_RenderGeometry(renderer_, nullptr, vertices, 4, kIndices, 6);
}

void SceneRenderer::DrawFan(const std::vector<Vector2>& fan, PixelRect dst, PixelRect src,
                            SDL_Texture* texture, Color color, Vector2 pivot, float rotation) {
    if (fan.size() < 3 || dst.empty()) return;
    int textureWidth = 1;
    int textureHeight = 1;
    if (texture != nullptr) {
        SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
        // The tint goes with the vertices here.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    const SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(fan.size());
    for (const Vector2 unit : fan) {
        const Vector2 p =
            RotateOnOutput({dst.x + unit.x * dst.w, dst.y + unit.y * dst.h}, pivot, rotation);
        vertices.push_back({{p.x, p.y},
                            c,
                            {(src.x + unit.x * src.w) / static_cast<float>(textureWidth),
                             (src.y + unit.y * src.h) / static_cast<float>(textureHeight)}});
    }
    std::vector<int> indices;
    for (std::size_t i = 1; i + 1 < vertices.size(); ++i) {
        indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    }
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void SceneRenderer::DrawText(const engine::GameObject& object, const ItemBox& box, float rotation,
                             bool greyed) {
    const PlacedLabel placed = PlaceLabel(texts_, object, box, greyed);
    if (placed.label == nullptr) return;
    const auto& text = *object.GetComponent<engine::Text>();
    const SDL_FRect dst{placed.at.x, placed.at.y, placed.at.w, placed.at.h};
    const Vector2 pivot = box.rect.centre();
    const SDL_FPoint centre{pivot.x - dst.x, pivot.y - dst.y};
    SDL_Texture* texture = placed.label->texture;
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, ToByte(text.color.a));
    if (rotation == 0.0f) {
        SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    } else {
        SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -static_cast<double>(rotation),
                          &centre, SDL_FLIP_NONE);
    }
}

void SceneRenderer::DrawSlider(const engine::GameObject& object, const ItemBox& box, float rotation,
                               bool greyed) {
    const auto& slider = *object.GetComponent<engine::Slider>();
    const auto shade = [greyed](Color color) { return greyed ? Greyed(color) : color; };
    const Vector2 pivot = box.rect.centre();
    const float filled = engine::Clamp01(slider.normalizedValue());
    DrawRect(box.rect, shade(slider.trackColor), pivot, rotation);
    if (slider.showFill) {
        DrawRect({box.rect.x, box.rect.y, box.rect.w * filled, box.rect.h}, shade(slider.fillColor),
                 pivot, rotation);
    }
    if (slider.showHandle) {
        const float side = box.rect.h * 1.4f;
        DrawRect(
            {box.rect.x + box.rect.w * filled - side * 0.5f, pivot.y - side * 0.5f, side, side},
            shade(slider.handleColor), pivot, rotation);
    }
}

}  // namespace platform
