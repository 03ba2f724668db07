/*
 * Paints sprite recipes onto shared texture pages and tells callers which texture and rectangle to
 * draw from. Sync either paints and packs all new sprites at once, or only sizes the tables so
 * that Find paints each sprite when first asked for it. In that second mode, large sprites met
 * early start as half-size drafts, which BeginFrame replaces over later frames, and grey pixels
 * are made on the first call to Greyed. Pages come in pairs, colour then grey, with the same
 * layout, so one rectangle serves both. The library must outlive the atlas in that mode, since its
 * address is kept.
 */
#include "platform/sdl/SpriteAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/Log.h"

namespace platform {
namespace {

// Switched-off controls: the picture in greys, its darks lifted so it still reads.
std::uint32_t GreyedPixel(std::uint32_t argb) {
    const auto r = static_cast<float>((argb >> 16) & 0xFF);
    const auto g = static_cast<float>((argb >> 8) & 0xFF);
    const auto b = static_cast<float>(argb & 0xFF);
    const float luminance = 0.299f * r + 0.587f * g + 0.114f * b;
    // Maps brightness 0 to 255 onto 90 to 230: black gives 90, white 90 + 140.25, cut to 230. The
    // result fits a byte, so the shifts below cannot spill into a neighbouring channel.
    const auto grey = static_cast<std::uint32_t>(90.0f + luminance * 0.55f);
    return (argb & 0xFF000000u) | (grey << 16) | (grey << 8) | grey;
}

// The sprite painted at its own size, or at another where the recipe can scale it.
engine::Bitmap Paint(const engine::SpriteRecipe& recipe, engine::Log& log, int width = -1,
                     int height = -1) {
    engine::Bitmap bitmap;
    // A negative argument means the recipe's own size, and a negative recipe size becomes 0, which
    // the check below turns away.
    bitmap.width = std::max(width < 0 ? recipe.width : width, 0);
    bitmap.height = std::max(height < 0 ? recipe.height : height, 0);
    bitmap.pixels.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height, 0u);
    if (recipe.paint) recipe.paint(bitmap);
    // The recipe gets the bitmap to change freely, so its size is checked again before anything
    // copies by it. Callers recognise the empty result by its missing pixels.
    if (bitmap.width <= 0 || bitmap.height <= 0 ||
        bitmap.pixels.size() != static_cast<std::size_t>(bitmap.width) * bitmap.height) {
        log.Warning("sprite \"" + recipe.name + "\" painted no picture of its size; left out");
        return {};
    }
    return bitmap;
}

// Writes the sprite's pixels with its edge pixels run on into the padding around it (so that
// filtering at an edge never picks up a neighbour), the padding's top left at `out`, whose rows
// are `stride` pixels apart.
void CopyPadded(const engine::Bitmap& bitmap, int padding, std::uint32_t* out, std::size_t stride) {
    const auto width = static_cast<std::size_t>(bitmap.width);
    // Clamping y repeats the outer rows: with padding 2 and height 3, y runs from -2 to 4 and
    // reads rows 0, 0, 0, 1, 2, 2, 2. The bitmap must have at least one pixel, or there is no edge
    // to repeat.
    for (int y = -padding; y < bitmap.height + padding; ++y, out += stride) {
        const std::uint32_t* row =
            bitmap.pixels.data() +
            static_cast<std::size_t>(std::clamp(y, 0, bitmap.height - 1)) * width;
        std::fill(out, out + padding, row[0]);
        std::copy(row, row + width, out + padding);
        std::fill(out + padding + width, out + 2 * padding + width, row[width - 1]);
    }
}

std::vector<std::uint32_t> Padded(const engine::Bitmap& bitmap, int padding) {
    const int width = bitmap.width + 2 * padding;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) *
                                      static_cast<std::size_t>(bitmap.height + 2 * padding));
    CopyPadded(bitmap, padding, pixels.data(), static_cast<std::size_t>(width));
    return pixels;
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, int width, int height,
                         const std::vector<std::uint32_t>& pixels) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) return nullptr;
    // The last argument is the row length in bytes, four per pixel, so the pixels must be packed
    // without gaps between rows.
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, engine::Log& log, bool paintWhenFirstDrawn)
    : renderer_(renderer), log_(log), paintWhenFirstDrawn_(paintWhenFirstDrawn) {}

SpriteAtlas::~SpriteAtlas() {
    // pages_ owns the textures; entries and places only borrow them. The atlas has to go before
    // its renderer, because SDL destroys a renderer's textures along with it.
    for (SDL_Texture* page : pages_) SDL_DestroyTexture(page);
}

int SpriteAtlas::PageSize() const {
    SDL_RendererInfo info{};
    int pageSize = kPageSize;
    // A renderer that reports no maximum leaves kPageSize standing. Pages are square, so the
    // smaller of the two limits counts.
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0) {
        pageSize = std::min({pageSize, info.max_texture_width, info.max_texture_height});
    }
    return pageSize;
}

// Works only when the library has grown, taking the size of entries_ as the number already
// handled. Growing that vector can move the entries, so pointers from Find must not be kept across
// this call.
void SpriteAtlas::Sync(const engine::SpriteLibrary& library) {
    if (entries_.size() >= library.size()) return;
    if (paintWhenFirstDrawn_) {
        library_ = &library;
        entries_.resize(library.size());
        tried_.resize(library.size(), false);
        places_.resize(library.size());
        return;
    }
    // Id 0 is never a sprite. With 10 entries and a library of 15, ids 10 to 14 are painted, and
    // bitmap i belongs to id 10 + i.
    const std::size_t first = std::max<std::size_t>(entries_.size(), 1);
    entries_.resize(library.size());

    std::vector<engine::Bitmap> bitmaps;
    std::vector<std::pair<int, int>> sizes;
    for (std::size_t id = first; id < library.size(); ++id) {
        // A failed painting still adds an empty bitmap and a 0 by 0 size, which keeps bitmaps,
        // sizes and places in step by index.
        bitmaps.push_back(Paint(library.Get(static_cast<engine::SpriteId>(id)), log_));
        sizes.emplace_back(bitmaps.back().width, bitmaps.back().height);
    }

    const AtlasLayout layout = PackShelves(sizes, PageSize(), kPadding);

    for (std::size_t page = 0; page < layout.pages.size(); ++page) {
        const auto [pageWidth, pageHeight] = layout.pages[page];
        if (pageWidth <= 0 || pageHeight <= 0) continue;
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(pageWidth) * pageHeight, 0u);
        std::vector<std::size_t> onPage;
        for (std::size_t i = 0; i < bitmaps.size(); ++i) {
            const engine::Bitmap& bitmap = bitmaps[i];
            const AtlasLayout::Place place = layout.places[i];
            if (static_cast<std::size_t>(place.page) != page || bitmap.pixels.empty()) continue;
            onPage.push_back(i);
            // A place marks the picture's own corner, so copying starts one padding up and to the
            // left. With padding 2, a page 100 wide and a place at (12, 30), that is 28 * 100 + 10
            // = 2810.
            CopyPadded(bitmap, kPadding,
                       pixels.data() + static_cast<std::size_t>(place.y - kPadding) * pageWidth +
                           place.x - kPadding,
                       static_cast<std::size_t>(pageWidth));
        }
        if (onPage.empty()) continue;
        SDL_Texture* texture = MakeTexture(renderer_, pageWidth, pageHeight, pixels);
        // Greys the buffer in place, so the colour texture has to be uploaded before this.
        std::transform(pixels.begin(), pixels.end(), pixels.begin(), GreyedPixel);
        SDL_Texture* greyed = MakeTexture(renderer_, pageWidth, pageHeight, pixels);
        // A page needs both twins. If either is missing, its sprites keep a null texture and Find
        // returns null for them.
        if (texture == nullptr || greyed == nullptr) {
            log_.Error(std::string("cannot make a sprite texture: ") + SDL_GetError());
            if (texture != nullptr) SDL_DestroyTexture(texture);
            if (greyed != nullptr) SDL_DestroyTexture(greyed);
            continue;
        }
        pages_.push_back(texture);
        pages_.push_back(greyed);
        for (const std::size_t i : onPage) {
            const engine::SpriteRecipe& recipe =
                library.Get(static_cast<engine::SpriteId>(first + i));
            const AtlasLayout::Place place = layout.places[i];
            entries_[first + i] = {
                texture, greyed,
                PixelRect{static_cast<float>(place.x), static_cast<float>(place.y),
                          static_cast<float>(bitmaps[i].width),
                          static_cast<float>(bitmaps[i].height)},
                recipe.border};
        }
    }
}

const SpriteAtlas::Entry* SpriteAtlas::Find(engine::SpriteId id) {
    if (id <= 0 || static_cast<std::size_t>(id) >= entries_.size()) return nullptr;
    if (paintWhenFirstDrawn_ && !tried_[static_cast<std::size_t>(id)]) {
        // Set before painting, so a recipe that fails is painted and logged once, not again at
        // every draw.
        tried_[static_cast<std::size_t>(id)] = true;
        const engine::SpriteRecipe& recipe = library_->Get(id);
        // Bordered sprites are never drafts: PaintOne copies the border unscaled, which would not
        // match a half-size picture.
        const bool draft =
            framesBegun_ <= 1 && recipe.border == 0 && recipe.width * recipe.height >= kDraftArea;
        PaintOne(id, draft);
        if (draft && entries_[static_cast<std::size_t>(id)].texture != nullptr)
            drafts_.push_back(id);
    }
    const Entry& entry = entries_[static_cast<std::size_t>(id)];
    return entry.texture != nullptr ? &entry : nullptr;
}

// Find comes first because it may paint the sprite and fill its place. Entries made by Sync's
// immediate mode already have their grey twin and return at once.
SDL_Texture* SpriteAtlas::Greyed(engine::SpriteId id) {
    const Entry* found = Find(id);
    if (found == nullptr) return nullptr;
    Entry& entry = entries_[static_cast<std::size_t>(id)];
    if (entry.greyed != nullptr) return entry.greyed;
    // Painted again rather than kept: few sprites are ever drawn greyed.
    const Place& place = places_[static_cast<std::size_t>(id)];
    // Paints at the size the place holds, which for a draft is half the recipe's: a place 104 wide
    // with padding 2 asks for 100.
    const engine::Bitmap bitmap =
        Paint(library_->Get(id), log_, place.width - 2 * kPadding, place.height - 2 * kPadding);
    if (bitmap.width + 2 * kPadding != place.width ||
        bitmap.height + 2 * kPadding != place.height) {
        // A recipe that no longer paints what it did: its colours, toned down by the caller.
        log_.Warning("sprite \"" + library_->Get(id).name +
                     "\" painted its greyed twin unlike itself");
        entry.greyed = entry.texture;
        return entry.greyed;
    }
    std::vector<std::uint32_t> pixels = Padded(bitmap, kPadding);
    std::transform(pixels.begin(), pixels.end(), pixels.begin(), GreyedPixel);
    // The same rectangle as on the colour page, so the entry's source rectangle fits both
    // textures.
    const SDL_Rect rect{place.x, place.y, place.width, place.height};
    SDL_UpdateTexture(place.greyedPage, &rect, pixels.data(), place.width * 4);
    entry.greyed = place.greyedPage;
    return entry.greyed;
}

void SpriteAtlas::BeginFrame() {
    // The count goes up on every call, as it is the left operand. The first frame only counts, so
    // its sprites can be drafts; repainting begins with the second.
    if (++framesBegun_ == 1 || drafts_.empty()) return;
    // At least one a frame, more while the frame has time for them. Each goes onto a place of
    // its own (the draft's is left unused), or stays a draft where it cannot be painted.
    const auto began = std::chrono::steady_clock::now();
    while (!drafts_.empty()) {
        const engine::SpriteId id = drafts_.front();
        drafts_.erase(drafts_.begin());
        PaintOne(id, false);
        // Checked after painting, so one sprite is done however short the budget, and a slow one
        // may overrun it.
        if (std::chrono::steady_clock::now() - began >= kSharpeningBudget) break;
    }
}

// Places sprites left to right on shelves, and only the newest page pair is still being filled. An
// early return leaves the entry as it was, so a draft remains drawable when its full-size painting
// fails.
void SpriteAtlas::PaintOne(engine::SpriteId id, bool draft) {
    const engine::SpriteRecipe& recipe = library_->Get(id);
    // Halves round up, so 301 by 200 becomes 151 by 100 and a side of 1 stays 1.
    const engine::Bitmap bitmap =
        draft ? Paint(recipe, log_, (recipe.width + 1) / 2, (recipe.height + 1) / 2)
              : Paint(recipe, log_);
    if (bitmap.pixels.empty()) return;
    const int pageSize = PageSize();
    const int width = bitmap.width + 2 * kPadding;
    const int height = bitmap.height + 2 * kPadding;
    // Must come before the shelf steps: a picture that passes is sure to fit on a fresh page.
    if (width > pageSize || height > pageSize) {
        log_.Warning("sprite \"" + recipe.name + "\" is larger than a texture; left out");
        return;
    }
    // On a page of 1024, a sprite 50 wide at x 1000 would end at 1050, so it opens a new shelf
    // below the tallest sprite of the current one.
    if (shelfX_ + width > pageSize) {  // the next shelf
        shelfX_ = 0;
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    if (pages_.empty() || shelfY_ + height > pageSize) {  // the next page pair
        SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STATIC, pageSize, pageSize);
        SDL_Texture* greyed = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                SDL_TEXTUREACCESS_STATIC, pageSize, pageSize);
        if (texture == nullptr || greyed == nullptr) {
            log_.Error(std::string("cannot make a sprite texture: ") + SDL_GetError());
            if (texture != nullptr) SDL_DestroyTexture(texture);
            if (greyed != nullptr) SDL_DestroyTexture(greyed);
            return;
        }
        for (SDL_Texture* page : {texture, greyed}) {
            SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(page, SDL_ScaleModeLinear);
        }
        pages_.push_back(texture);
        pages_.push_back(greyed);
        shelfX_ = 0;
        shelfY_ = 0;
        shelfHeight_ = 0;
    }
    const std::vector<std::uint32_t> pixels = Padded(bitmap, kPadding);
    const SDL_Rect place{shelfX_, shelfY_, width, height};
    SDL_UpdateTexture(pages_[pages_.size() - 2], &place, pixels.data(), width * 4);
    // The place includes the padding and the entry's rectangle leaves it out: with padding 2, a
    // sprite 100 wide at x 0 takes 104 pixels and is drawn from x 2. The null greyed texture tells
    // Greyed to make the twin, and on replacing a draft it discards the half-size one.
    places_[static_cast<std::size_t>(id)] = {pages_.back(), shelfX_, shelfY_, width, height};
    entries_[static_cast<std::size_t>(id)] = {
        pages_[pages_.size() - 2], nullptr,
        PixelRect{static_cast<float>(shelfX_ + kPadding), static_cast<float>(shelfY_ + kPadding),
                  static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)},
        recipe.border};
    shelfX_ += width;
    shelfHeight_ = std::max(shelfHeight_, height);
}

}  // namespace platform
