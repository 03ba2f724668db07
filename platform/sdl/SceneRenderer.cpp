/*
 * Turns a scene into a list of drawing calls, then draws only if that list differs from the one
 * drawn last. Draw sets up the stage, has RecordItem write each item into frame_, and compares the
 * result with shown_. Recording settles places, tints, fills and label layout; Replay later
 * carries the calls out, over the whole view or inside each changed rectangle. scaled_ exists only
 * for the software renderer, and its presence switches recording to whole-pixel places and
 * textures scaled ahead. After drawing, the two lists swap roles, ready for the next comparison.
 */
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

// Caps the size asked of the font, so that a hugely scaled label does not demand an ever larger
// texture; past 400 pixels it stops growing.
constexpr int kLargestFontPixels = 400;

Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(engine::Clamp01(channel) * 255.0f));
}

SDL_Color ToSdl(Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

// Packs the colour as 0xRRGGBB, so (1, 0.5, 0) becomes 0xFF8000. Alpha is left out: labels that
// differ only in transparency get the same text key, and RecordText applies the alpha when
// drawing.
std::uint32_t Rgb(Color color) {
    return (static_cast<std::uint32_t>(ToByte(color.r)) << 16) |
           (static_cast<std::uint32_t>(ToByte(color.g)) << 8) | ToByte(color.b);
}

// The weights add up to 1, so white keeps its full brightness, while pure red comes out as 0.299.
float Luminance(Color color) {
    return 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
}

// The grey a colour takes inside a switched-off control; the sprite atlas greys the same way.
Color Greyed(Color color) {
    return color.Greyed();
}

// Rounds the edges and not the width, so neighbours that share an edge still share it afterwards.
// A span from 0.4 to 10.8 becomes 0 to 11, and the next one, starting at 10.8, starts at 11;
// rounding the width of 10.4 to 10 would leave a gap.
SDL_Rect Whole(PixelRect rect) {
    const auto left = static_cast<int>(std::lround(rect.x));
    const auto top = static_cast<int>(std::lround(rect.y));
    return {left, top, static_cast<int>(std::lround(rect.x + rect.w)) - left,
            static_cast<int>(std::lround(rect.y + rect.h)) - top};
}

// Reflects about a vertical line and keeps x the left edge: around 50, a span of 10 to 30 gets x =
// 100 - 10 - 20 = 70 and becomes 70 to 90.
PixelRect MirrorX(PixelRect rect, float pivotX) {
    rect.x = pivotX * 2.0f - rect.x - rect.w;
    return rect;
}

PixelRect MirrorY(PixelRect rect, float pivotY) {
    rect.y = pivotY * 2.0f - rect.y - rect.h;
    return rect;
}

// A call that copies part of a texture, tinted, blending as the texture does.
DrawCommand TextureCall(DrawCommand::Kind kind, SDL_Texture* texture, SDL_Rect src, PixelRect dst,
                        SDL_Color tint) {
    DrawCommand call;
    call.kind = kind;
    call.texture = texture;
    SDL_GetTextureBlendMode(texture, &call.blend);
    call.color = tint;
    call.src = src;
    call.dst = dst;
    return call;
}

}  // namespace

// Tries the text as it stands first and asks for a wrapped version only if that is too wide, so a
// label that fits costs one lookup. An object without text, or a font that rounds to zero pixels,
// gives a null label, which callers must check for.
PlacedLabel PlaceLabel(TextCache& texts, const engine::GameObject& object, const ItemBox& box,
                       bool greyed) {
    PlacedLabel placed;
    const auto* text = object.GetComponent<engine::Text>();
    if (text == nullptr || text->text().empty()) return placed;
    // A label grows and shrinks with its object, like its box and hit area.
    const float scale = std::abs(object.transform().lossyScale().y);
    const float pixelsPerUnit = box.pixelsPerUnit * scale;
    // A font size of 0.5 units at 100 pixels per unit, on an object scaled by 2, gives 100 pixels.
    // The scale was taken without its sign, so a mirrored object still gets a positive size.
    const auto pixelSize = static_cast<int>(std::lround(text->fontSize * pixelsPerUnit));
    if (pixelSize < 1) return placed;

    const Color color = greyed ? Greyed(text->color) : text->color;
    const Color rim = greyed ? Greyed(text->outlineColor) : text->outlineColor;
    // The key belongs to the cache and still holds the last lookup. Each field is therefore
    // written again, wrapWidth's 0 included; one left out would carry over from another label.
    TextKey& key = texts.lookupKey();
    key.text = text->text();  // into the storage of the last lookup
    key.pixelSize = std::min(pixelSize, kLargestFontPixels);
    key.bold = text->bold;
    key.rgb = Rgb(color);
    // An outline too thin to round to a pixel still gets one, so it does not vanish at small
    // sizes; 0 stands for no outline.
    key.outline = text->outline > 0.0f
                      ? std::max(1, static_cast<int>(std::lround(text->outline * pixelsPerUnit)))
                      : 0;
    key.outlineRgb = Rgb(rim);
    key.align = text->align;
    key.wrapWidth = 0;

    const TextCache::Label* label = texts.Get(key);
    // A sentence too wide for its box breaks between words; a number or a name never does.
    const auto boxWidth = static_cast<int>(box.rect.w);
    if (label != nullptr && label->width > boxWidth && boxWidth > 0 &&
        key.text.find(' ') != std::string::npos && key.text.find('\n') == std::string::npos) {
        // Only the width changes in the key. If no wrapped label can be had, the unwrapped one
        // stays and overhangs the box.
        key.wrapWidth = boxWidth;
        if (const TextCache::Label* wrapped = texts.Get(key)) label = wrapped;
    }
    if (label == nullptr) return placed;

    // Centring also serves a label wider than its box: 120 pixels in a box of 100 start 10 pixels
    // left of it and overhang both sides equally.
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
    // If the query fails, the renderer is treated like a graphics card: no scaled copies, and
    // every changed frame drawn whole.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        scaled_ = std::make_unique<ScaledCopies>(renderer);
        outputKeepsPixels_ = true;  // a surface in memory
    }
    changes_.reserve(DrawCommands::kMostChanges + 1);
}

SceneRenderer::~SceneRenderer() = default;

DrawCommands::Stage SceneRenderer::StageOf(const engine::Scene& scene, int width, int height) {
    DrawCommands::Stage stage;
    stage.width = width;
    stage.height = height;
    const engine::Camera* camera = scene.mainCamera();
    if (camera == nullptr) return stage;
    stage.viewport = Whole(ViewportPixels(camera->viewport, width, height));
    // A viewport without area in either direction becomes all zeros, so Draw can test the width
    // alone to skip recording.
    if (stage.viewport.w <= 0 || stage.viewport.h <= 0) stage.viewport = {};
    stage.background = ToSdl(camera->backgroundColor);
    stage.background.a = 255;
    return stage;
}

// Recording runs on every call, even when nothing ends up drawn. It is what finds the changes, and
// it also stamps the scaled copies in use, which would otherwise age out behind an idle screen.
bool SceneRenderer::Draw(engine::Scene& scene) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    scene.screen.width = width;
    scene.screen.height = height;
    atlas_.Sync(scene.sprites);
    atlas_.BeginFrame();

    // The frame written down.
    frame_.Begin(StageOf(scene, width, height));
    const engine::Camera* camera = scene.mainCamera();
    if (camera == nullptr) {
        if (!toldNoCamera_) log_.Warning("the scene has no main camera; the frame stays black");
        toldNoCamera_ = true;
    } else if (frame_.stage().viewport.w > 0) {
        list_.Build(scene);
        // Calls are recorded in the list's order and replayed in the same order, so a later item
        // covers an earlier one.
        for (const engine::DrawItem& item : list_.items()) RecordItem(*camera, item, height);
    }
    texts_.EndFrame();
    // This runs before the replay, although the recorded calls point at these textures. A copy
    // used in this frame has just been stamped and is nowhere near the age limit, so it is still
    // there when drawn.
    if (scaled_) scaled_->EndFrame();

    // What differs from the frame on the output. An output that keeps its pixels gets only the
    // changed parts drawn again; any other, the whole frame.
    const bool compared = !wholeNext_ && !alwaysWhole_ && frame_.ChangesSince(shown_, changes_);
    if (compared && changes_.empty()) {
        lastDrawn_ = Drawn::Nothing;
        return false;
    }
    bool whole = !compared || !outputKeepsPixels_;
    if (!whole) {
        // Past half the view, the parts cost more than the whole.
        long long area = 0;
        for (const SDL_Rect& rect : changes_) area += static_cast<long long>(rect.w) * rect.h;
        const SDL_Rect& view = frame_.stage().viewport;
        // In a view of 800 x 600, or 480000 pixels, changed parts adding up to more than 240000
        // turn the frame into a whole one.
        whole = area * 2 > static_cast<long long>(view.w) * view.h;
    }
    if (whole) {
        DrawWhole();
    } else {
        DrawChanges();
    }
    // The early return above skips this swap, because shown_ then already describes what is on the
    // output.
    std::swap(frame_, shown_);
    wholeNext_ = false;
    lastDrawn_ = whole ? Drawn::Whole : Drawn::Changes;
    // The comparison may have filled the list even though the frame was then drawn whole; callers
    // of changes() should find rectangles there only after a partial draw.
    if (whole) changes_.clear();
    return true;
}

void SceneRenderer::DrawWhole() {
    // The bars around the viewport take the camera's background, the scene's own colour.
    const DrawCommands::Stage& stage = frame_.stage();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, stage.background.r, stage.background.g, stage.background.b,
                           255);
    SDL_RenderClear(renderer_);
    if (stage.viewport.w > 0 && stage.viewport.h > 0) {
        // Everything stays inside the viewport.
        SDL_RenderSetClipRect(renderer_, &stage.viewport);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (const DrawCommand& command : frame_.commands()) Replay(command);
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

void SceneRenderer::DrawChanges() {
    const DrawCommands::Stage& stage = frame_.stage();
    for (const SDL_Rect& rect : changes_) {
        // Each part as the whole frame would draw it: the background, then every call that
        // reaches into it, in order.
        SDL_RenderSetClipRect(renderer_, &rect);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, stage.background.r, stage.background.g,
                               stage.background.b, 255);
        SDL_RenderFillRect(renderer_, &rect);
        // Blending must be back on before the replay, because Replay fills plain rectangles with
        // whatever mode is set, and a translucent one needs it.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (const DrawCommand& command : frame_.commands()) {
            // The bounds have to cover everything a call can touch, turned corners included, or a
            // piece of it would be missing from the redrawn part.
            if (SDL_HasIntersection(&command.bounds, &rect)) Replay(command);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// An object and a running number within it identify each call: for a slider, the track is 0, the
// fill 1 and the handle 2. A rectangle that AddRect leaves out takes no number, so those after it
// count one lower.
void SceneRenderer::Add(DrawCommand command) {
    command.owner = owner_;
    command.part = part_++;
    frame_.Add(command);
}

void SceneRenderer::RecordItem(const engine::Camera& camera, const engine::DrawItem& item,
                               int outputHeight) {
    const engine::GameObject& object = *item.object;
    // Add stamps these two on every call that follows, so they must be set before anything of this
    // item is recorded.
    owner_ = &object;
    part_ = 0;
    const ItemBox box = ItemBoxInOutput(camera, item, outputHeight);
    const float rotation = object.transform().rotation();
    const Vector2 scale = object.transform().lossyScale();

    if (const auto* sprite = object.GetComponent<engine::SpriteRenderer>()) {
        Picture picture;
        picture.sprite = sprite->sprite;
        picture.color = sprite->color;
        // The sprite's own flip and a negative scale cancel out, hence the inequality: with both,
        // the picture appears as painted.
        picture.flipX = sprite->flipX != (scale.x < 0.0f);
        picture.flipY = scale.y < 0.0f;
        RecordPicture(picture, box, rotation, item.greyed);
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
        RecordPicture(picture, box, rotation, item.greyed);
    }
    if (object.GetComponent<engine::Slider>() != nullptr) {
        RecordSlider(object, box, rotation, item.greyed);
    }
    // Text comes last, so that a caption lies over the picture or slider of the same object.
    if (object.GetComponent<engine::Text>() != nullptr) {
        RecordText(object, box, rotation, item.greyed);
    }
}

Slice SceneRenderer::OnWholePixels(Slice filled, Slice whole, engine::FillMethod method) const {
    // The software renderer puts every upright picture on whole pixels as it is (AddUpright,
    // AddFilledPart).
    if (scaled_ || filled.dst.empty() || filled.dst == whole.dst) return filled;
    if (method == engine::FillMethod::Horizontal && whole.dst.w > 0.0f) {
        // The left edge stays and the right one is rounded, with the source cut in proportion so
        // that the picture is not stretched. A fill from 10 to 43.4 ends at 43; if the whole
        // picture is 100 wide and made of 50 source pixels, the 33 kept take 16.5 of them.
        filled.dst.w = std::round(filled.dst.x + filled.dst.w) - filled.dst.x;
        filled.src.w = whole.src.w * filled.dst.w / whole.dst.w;
    } else if (method == engine::FillMethod::Vertical && whole.dst.h > 0.0f) {
        // This fill grows upwards, so the bottom is held and the top rounded: 20.6 to 100 becomes
        // 21 to 100, a height of 79. The source keeps its bottom edge too, and its top follows
        // from the new height.
        const float bottom = filled.dst.y + filled.dst.h;
        const float srcBottom = filled.src.y + filled.src.h;
        filled.dst.y = std::round(filled.dst.y);
        filled.dst.h = bottom - filled.dst.y;
        filled.src.h = whole.src.h * filled.dst.h / whole.dst.h;
        filled.src.y = srcBottom - filled.src.h;
    }
    return filled;
}

void SceneRenderer::RecordPicture(const Picture& picture, const ItemBox& box, float rotation,
                                  bool greyed) {
    const Vector2 pivot = box.rect.centre();
    const SpriteAtlas::Entry* entry = atlas_.Find(picture.sprite);
    const bool filled = picture.type == engine::ImageType::Filled;
    const bool radial = filled && picture.fillMethod == engine::FillMethod::Radial360;

    // Without an atlas entry the picture becomes plain colour in the same place: a fan, a clipped
    // rectangle or the full box. Border and aspect come from the entry, so they play no part here.
    if (entry == nullptr) {
        const Color color = greyed ? Greyed(picture.color) : picture.color;
        if (radial) {
            AddFan(nullptr, box.rect, {}, picture.fillAmount, ToSdl(color), pivot, rotation);
            return;
        }
        PixelRect rect = box.rect;
        if (filled) {
            const Slice whole{rect, rect};
            rect = OnWholePixels(ClipFill(whole, picture.fillMethod, picture.fillAmount), whole,
                                 picture.fillMethod)
                       .dst;
        }
        if (picture.flipX) rect = MirrorX(rect, pivot.x);
        if (picture.flipY) rect = MirrorY(rect, pivot.y);
        AddRect(rect, color, pivot, rotation);
        return;
    }

    SDL_Texture* texture = greyed ? atlas_.Greyed(picture.sprite) : entry->texture;
    Color tint = picture.color;
    if (greyed) {
        // A coloured tint would colour the greyed texture again, so it is reduced to its
        // brightness. Alpha stays as it is, and a faded picture remains as faded.
        const float grey = Luminance(tint);
        tint = {grey, grey, grey, tint.a};
    }
    PixelRect dst = box.rect;
    if (picture.preserveAspect && entry->src.h > 0.0f) {
        // The fitted picture can be smaller than the box, but turning and mirroring still go
        // around the box's centre, taken above.
        dst = FitAspect(dst, entry->src.w / entry->src.h);
    }
    const SDL_Color mod = ToSdl(tint);
    if (radial) {
        AddFan(texture, dst, entry->src, picture.fillAmount, mod, pivot, rotation);
        return;
    }

    const auto flip = static_cast<SDL_RendererFlip>((picture.flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                    (picture.flipY ? SDL_FLIP_VERTICAL : 0));
    // scaled_ has to be tested before the call, since AddFilledPart uses it without checking. True
    // means the picture has been dealt with, even if none of it shows; false falls through to the
    // general path below.
    if (filled && scaled_ && rotation == 0.0f && flip == SDL_FLIP_NONE &&
        AddFilledPart(texture, {entry->src, dst}, picture.fillMethod, picture.fillAmount, mod)) {
        return;
    }
    Slices slices;
    // A sliced picture with no border is simply stretched. With a border of 8 and 2 pixels per
    // unit, the frame is 16 output pixels thick.
    if (picture.type == engine::ImageType::Sliced && entry->border > 0) {
        // One sprite pixel of border takes one unit of the box's space.
        slices = NineSlice(entry->src, static_cast<float>(entry->border), dst,
                           static_cast<float>(entry->border) * box.pixelsPerUnit);
    } else if (filled) {
        const Slice whole{entry->src, dst};
        slices.push_back(OnWholePixels(ClipFill(whole, picture.fillMethod, picture.fillAmount),
                                       whole, picture.fillMethod));
    } else {
        slices.push_back({entry->src, dst});
    }

    for (const Slice& slice : slices) {
        const SDL_Rect src = Whole(slice.src);
        if (src.w <= 0 || src.h <= 0 || slice.dst.empty()) continue;
        PixelRect place = slice.dst;
        // Flipping takes two steps: the slices trade places here, and the flip flag below turns
        // over the pixels of each. With the flag alone, the left border of a frame would stay on
        // the left.
        if (picture.flipX) place = MirrorX(place, pivot.x);
        if (picture.flipY) place = MirrorY(place, pivot.y);
        // The software renderer turns every rotated copy through a scratch surface, and so a
        // scaled copy that reaches past the drawing area: an upright picture is cut to the area
        // first, and takes the plain scaled blit.
        if (rotation == 0.0f && flip == SDL_FLIP_NONE) {
            AddUpright(texture, src, place, mod);
        } else {
            DrawCommand copy = TextureCall(DrawCommand::Kind::Copy, texture, src, place, mod);
            copy.rotation = rotation;
            copy.pivot = pivot;
            copy.flip = flip;
            Add(copy);
        }
    }
}

void SceneRenderer::AddUpright(SDL_Texture* texture, SDL_Rect src, PixelRect dst, SDL_Color mod) {
    DrawCommand picture = TextureCall(DrawCommand::Kind::Picture, texture, src, dst, mod);
    if (scaled_) {
        // Whole pixels, with the edges rounded where they lie, so that the slices of a framed
        // picture still meet; and the picture scaled to them ahead, once.
        const float left = std::round(dst.x);
        const float top = std::round(dst.y);
        dst = {left, top, std::round(dst.x + dst.w) - left, std::round(dst.y + dst.h) - top};
        const int width = static_cast<int>(dst.w);
        const int height = static_cast<int>(dst.h);
        // At the source's own size no copy is needed, and for a picture too large to keep none
        // comes back; either way the texture itself is drawn.
        const ScaledCopies::Scaled copy = width == src.w && height == src.h
                                              ? ScaledCopies::Scaled{}
                                              : scaled_->Get(texture, src, width, height);
        if (copy.texture != nullptr) {
            picture.texture = copy.texture;
            picture.src = {0, 0, width, height};
            // The tint must be fully opaque as well, or a fading picture would stop letting the
            // background through.
            if (copy.opaque && mod.a == 255) picture.blend = SDL_BLENDMODE_NONE;
        }
    }
    picture.dst = dst;
    // Tested after the rounding, which can shrink a thin picture to nothing: from 10.1 to 10.4,
    // both edges land on 10.
    if (dst.empty()) return;
    Add(picture);
}

bool SceneRenderer::AddFilledPart(SDL_Texture* texture, Slice whole, engine::FillMethod method,
                                  float amount, SDL_Color mod) {
    const float left = std::round(whole.dst.x);
    const float top = std::round(whole.dst.y);
    const int width = static_cast<int>(std::round(whole.dst.x + whole.dst.w) - left);
    const int height = static_cast<int>(std::round(whole.dst.y + whole.dst.h) - top);
    if (width <= 0 || height <= 0) return true;
    const SDL_Rect src = Whole(whole.src);
    ScaledCopies::Scaled copy;
    if (width != src.w || height != src.h) {
        copy = scaled_->Get(texture, src, width, height);
        if (copy.texture == nullptr) return false;
    }
    // The shown part in the whole picture's output pixels, its moving edge on a whole pixel.
    const PixelRect part = ClipFill(whole, method, amount).dst;
    SDL_Rect cut{0, 0, width, height};
    // Radial fills have already left RecordPicture by another way, so anything not horizontal is
    // vertical here. With left at 10 and a width of 100, a part ending at 43.3 gives cut.w = 43 -
    // 10 = 33. With top at 20 and a height of 100, a part starting at 86.7 gives cut.y = 87 - 20 =
    // 67 and cut.h = 33.
    if (method == engine::FillMethod::Horizontal) {
        cut.w = std::clamp(static_cast<int>(std::round(part.x + part.w) - left), 0, width);
    } else {
        cut.y = std::clamp(static_cast<int>(std::round(part.y) - top), 0, height);
        cut.h = height - cut.y;
    }
    if (cut.w <= 0 || cut.h <= 0 || amount <= 0.0f) return true;
    const PixelRect at{left + static_cast<float>(cut.x), top + static_cast<float>(cut.y),
                       static_cast<float>(cut.w), static_cast<float>(cut.h)};
    // No copy was needed because the sizes match, so one output pixel is one source pixel and the
    // cut only has to be moved by the source's corner.
    if (copy.texture == nullptr) {
        Add(TextureCall(DrawCommand::Kind::Picture, texture,
                        {src.x + cut.x, src.y + cut.y, cut.w, cut.h}, at, mod));
        return true;
    }
    DrawCommand picture = TextureCall(DrawCommand::Kind::Picture, copy.texture, cut, at, mod);
    if (copy.opaque && mod.a == 255) picture.blend = SDL_BLENDMODE_NONE;
    Add(picture);
    return true;
}

// Stores the filled fraction and not the triangles; DrawFan works the points out at replay. A
// fraction of zero or less records no call.
void SceneRenderer::AddFan(SDL_Texture* texture, PixelRect dst, PixelRect src, float fill,
                           SDL_Color color, Vector2 pivot, float rotation) {
    DrawCommand fan;
    fan.kind = DrawCommand::Kind::Fan;
    fan.texture = texture;
    fan.color = color;
    fan.dst = dst;
    fan.fanSrc = src;
    fan.fill = engine::Clamp01(fill);
    fan.rotation = rotation;
    fan.pivot = pivot;
    if (fan.fill > 0.0f && !fan.dst.empty()) Add(fan);
}

void SceneRenderer::AddRect(PixelRect rect, Color color, Vector2 pivot, float rotation) {
    if (rect.empty() || color.a <= 0.0f) return;
    DrawCommand fill;
    fill.kind = DrawCommand::Kind::Rect;
    fill.color = ToSdl(color);
    fill.dst = rect;
    fill.rotation = rotation;
    fill.pivot = pivot;
    Add(fill);
}

void SceneRenderer::RecordText(const engine::GameObject& object, const ItemBox& box, float rotation,
                               bool greyed) {
    const PlacedLabel placed = PlaceLabel(texts_, object, box, greyed);
    if (placed.label == nullptr) return;
    const auto& text = *object.GetComponent<engine::Text>();
    // The label's pixels already hold the text and outline colours, so the tint is white and
    // carries only the alpha; fading a text needs no new rasterising. It turns around the centre
    // of the box and not its own, which keeps a left-aligned text in its place within a turned
    // box.
    DrawCommand label = TextureCall(DrawCommand::Kind::Copy, placed.label->texture,
                                    {0, 0, placed.label->width, placed.label->height}, placed.at,
                                    {255, 255, 255, ToByte(text.color.a)});
    label.rotation = rotation;
    label.pivot = box.rect.centre();
    Add(label);
}

void SceneRenderer::RecordSlider(const engine::GameObject& object, const ItemBox& box,
                                 float rotation, bool greyed) {
    const auto& slider = *object.GetComponent<engine::Slider>();
    const auto shade = [greyed](Color color) { return greyed ? Greyed(color) : color; };
    const Vector2 pivot = box.rect.centre();
    // The filled part in whole pixels, so that a bar moving slowly changes the frame only when
    // it changes a pixel.
    const float filled = std::floor(box.rect.w * engine::Clamp01(slider.normalizedValue()));
    AddRect(box.rect, shade(slider.trackColor), pivot, rotation);
    if (slider.showFill) {
        AddRect({box.rect.x, box.rect.y, filled, box.rect.h}, shade(slider.fillColor), pivot,
                rotation);
    }
    if (slider.showHandle) {
        // A box 20 pixels high gets a handle 28 pixels square, which stands out 4 above and below.
        // It is centred on the end of the fill, so at zero half of it lies left of the box.
        const float side = box.rect.h * 1.4f;
        AddRect({box.rect.x + filled - side * 0.5f, pivot.y - side * 0.5f, side, side},
                shade(slider.handleColor), pivot, rotation);
    }
}

// Tint and blend mode are set before every copy, because calls can share a texture and it keeps
// whatever the last one set.
void SceneRenderer::Replay(const DrawCommand& command) {
    const SDL_FRect dst{command.dst.x, command.dst.y, command.dst.w, command.dst.h};
    const SDL_Color c = command.color;
    switch (command.kind) {
        case DrawCommand::Kind::Rect:
            if (command.rotation == 0.0f) {
                SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
                SDL_RenderFillRectF(renderer_, &dst);
            } else {
                DrawTurnedRect(command);
            }
            return;
        case DrawCommand::Kind::Picture:
            SDL_SetTextureColorMod(command.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(command.texture, c.a);
            SDL_SetTextureBlendMode(command.texture, command.blend);
            CopyClipped(command.texture, command.src, dst);
            return;
        case DrawCommand::Kind::Copy: {
            SDL_SetTextureColorMod(command.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(command.texture, c.a);
            SDL_SetTextureBlendMode(command.texture, command.blend);
            if (command.rotation == 0.0f && command.flip == SDL_FLIP_NONE) {
                SDL_RenderCopyF(renderer_, command.texture, &command.src, &dst);
                return;
            }
            // SDL takes the turning point relative to the rectangle's corner, and turns clockwise
            // for positive angles; the rotation here runs the other way, hence the minus below.
            const SDL_FPoint centre{command.pivot.x - dst.x, command.pivot.y - dst.y};
            SDL_RenderCopyExF(renderer_, command.texture, &command.src, &dst,
                              -static_cast<double>(command.rotation), &centre, command.flip);
            return;
        }
        case DrawCommand::Kind::Fan:
            DrawFan(command);
            return;
    }
}

void SceneRenderer::CopyClipped(SDL_Texture* texture, SDL_Rect src, SDL_FRect dst) {
    SDL_Rect area;
    SDL_RenderGetClipRect(renderer_, &area);
    // SDL reports an empty rectangle when clipping is off; the drawing area is then the whole
    // output.
    if (SDL_RectEmpty(&area)) {
        area.x = area.y = 0;
        SDL_GetRendererOutputSize(renderer_, &area.w, &area.h);
    }
    const float left = std::max(dst.x, static_cast<float>(area.x));
    const float top = std::max(dst.y, static_cast<float>(area.y));
    const float right = std::min(dst.x + dst.w, static_cast<float>(area.x + area.w));
    const float bottom = std::min(dst.y + dst.h, static_cast<float>(area.y + area.h));
    if (right <= left || bottom <= top || dst.w <= 0.0f || dst.h <= 0.0f) return;
    // Exact comparison works here, since max and min return the very same values when nothing was
    // cut.
    if (left == dst.x && top == dst.y && right == dst.x + dst.w && bottom == dst.y + dst.h) {
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
        return;
    }
    // The same part of the source, in proportion, as the part of the picture that shows.
    const float sx = static_cast<float>(src.w) / dst.w;
    const float sy = static_cast<float>(src.h) / dst.h;
    const float srcLeft = static_cast<float>(src.x) + (left - dst.x) * sx;
    const float srcTop = static_cast<float>(src.y) + (top - dst.y) * sy;
    // The source can only be cut at whole pixels, so the cut is widened outwards. For 16 source
    // pixels drawn 64 wide at x = -10, with the area starting at 0, srcLeft is 10 * 0.25 = 2.5;
    // the cut starts at 2 and takes 14.
    SDL_Rect cut{static_cast<int>(std::floor(srcLeft)), static_cast<int>(std::floor(srcTop)), 0, 0};
    cut.w = std::max(1, static_cast<int>(std::ceil(srcLeft + (right - left) * sx)) - cut.x);
    cut.h = std::max(1, static_cast<int>(std::ceil(srcTop + (bottom - top) * sy)) - cut.y);
    // The whole source pixels cover a little more than the visible part: widen it to match.
    const SDL_FRect shown{dst.x + (static_cast<float>(cut.x - src.x)) / sx,
                          dst.y + (static_cast<float>(cut.y - src.y)) / sy,
                          static_cast<float>(cut.w) / sx, static_cast<float>(cut.h) / sy};
    // In that example the part goes from -10 + 2 / 0.25 = -2 to 54, at an unchanged scale, and the
    // 2 pixels outside the area are clipped away.
    SDL_RenderCopyF(renderer_, texture, &cut, &shown);
}

// SDL's filled rectangles cannot be turned, so the corners are rotated first and drawn as two
// triangles that share the diagonal from corner 0 to corner 2.
void SceneRenderer::DrawTurnedRect(const DrawCommand& command) {
    const PixelRect& rect = command.dst;
    const Vector2 corners[4] = {{rect.x, rect.y},
                                {rect.x + rect.w, rect.y},
                                {rect.x + rect.w, rect.y + rect.h},
                                {rect.x, rect.y + rect.h}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = RotateOnOutput(corners[i], command.pivot, command.rotation);
        vertices[i] = {{p.x, p.y}, command.color, {0.0f, 0.0f}};
    }
    static constexpr int kIndices[6] = {0, 1, 2, 2, 3, 0};
    SDL_RenderGeometry(renderer_, nullptr, vertices, 4, kIndices, 6);
}

void SceneRenderer::DrawFan(const DrawCommand& command) {
    const FanPoints fan = RadialFillFan(command.fill);
    if (fan.size() < 3) return;
    // Without a texture the size stays 1, which keeps the divisions below defined; the coordinates
    // then have no effect.
    int textureWidth = 1;
    int textureHeight = 1;
    if (command.texture != nullptr) {
        SDL_QueryTexture(command.texture, nullptr, nullptr, &textureWidth, &textureHeight);
        // The tint goes with the vertices here.
        SDL_SetTextureColorMod(command.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(command.texture, 255);
    }
    const PixelRect& dst = command.dst;
    const PixelRect& src = command.fanSrc;
    // Fan points run from 0 to 1 across the picture, so each gives both a place in dst and a spot
    // in the source. SDL wants the latter as a fraction of the whole texture, hence the division
    // by its size.
    SmallList<SDL_Vertex, 7> vertices;
    for (const Vector2 unit : fan) {
        const Vector2 p = RotateOnOutput({dst.x + unit.x * dst.w, dst.y + unit.y * dst.h},
                                         command.pivot, command.rotation);
        vertices.push_back({{p.x, p.y},
                            command.color,
                            {(src.x + unit.x * src.w) / static_cast<float>(textureWidth),
                             (src.y + unit.y * src.h) / static_cast<float>(textureHeight)}});
    }
    // All triangles share point 0, so n points make n - 2 of them: the 7 that fit above make 5, or
    // 15 indices. The two capacities have to change together.
    SmallList<int, 15> indices;
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    SDL_RenderGeometry(renderer_, command.texture, vertices.begin(),
                       static_cast<int>(vertices.size()), indices.begin(),
                       static_cast<int>(indices.size()));
}

}  // namespace platform
