#include "platform/sdl/DrawCommands.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

// How far ahead in the other frame a call is looked for before it counts as gone: far enough for
// a label or a few pictures that appear in between.
constexpr std::size_t kLookAhead = 32;

bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

long long Area(const SDL_Rect& rect) {
    return static_cast<long long>(rect.w) * rect.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both;
    SDL_UnionRect(&a, &b, &both);
    return both;
}

// Adds a rectangle to the changes, which stay apart: one that meets another is merged with it,
// and past kMostChanges the two whose union covers least more are merged.
void AddChange(std::vector<SDL_Rect>& changes, SDL_Rect rect, const SDL_Rect& viewport) {
    if (!SDL_IntersectRect(&rect, &viewport, &rect)) return;
    for (std::size_t i = 0; i < changes.size();) {
        if (SDL_HasIntersection(&changes[i], &rect)) {
            rect = Union(changes[i], rect);
            changes.erase(changes.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;  // the union may meet one passed already
        } else {
            ++i;
        }
    }
    changes.push_back(rect);
    if (changes.size() <= DrawCommands::kMostChanges) return;
    std::size_t first = 0;
    std::size_t second = 1;
    long long least = std::numeric_limits<long long>::max();
    for (std::size_t i = 0; i < changes.size(); ++i) {
        for (std::size_t j = i + 1; j < changes.size(); ++j) {
            const long long grows =
                Area(Union(changes[i], changes[j])) - Area(changes[i]) - Area(changes[j]);
            if (grows < least) {
                least = grows;
                first = i;
                second = j;
            }
        }
    }
    const SDL_Rect merged = Union(changes[first], changes[second]);
    changes.erase(changes.begin() + static_cast<std::ptrdiff_t>(second));
    changes.erase(changes.begin() + static_cast<std::ptrdiff_t>(first));
    AddChange(changes, merged, viewport);
}

bool SamePairing(const DrawCommand& a, const DrawCommand& b) {
    return a.owner == b.owner && a.part == b.part;
}

}  // namespace

bool DrawCommand::Same(const DrawCommand& other) const {
    return kind == other.kind && blend == other.blend && flip == other.flip &&
           texture == other.texture && SameColor(color, other.color) && SameRect(src, other.src) &&
           dst == other.dst && fanSrc == other.fanSrc && fill == other.fill &&
           rotation == other.rotation && pivot.x == other.pivot.x && pivot.y == other.pivot.y;
}

void DrawCommands::Begin(const Stage& stage) {
    stage_ = stage;
    commands_.clear();
}

void DrawCommands::Add(DrawCommand command) {
    const PixelRect& box = command.dst;
    const engine::Vector2 corners[4] = {{box.x, box.y},
                                        {box.x + box.w, box.y},
                                        {box.x + box.w, box.y + box.h},
                                        {box.x, box.y + box.h}};
    float left = std::numeric_limits<float>::max();
    float top = left;
    float right = std::numeric_limits<float>::lowest();
    float bottom = right;
    for (engine::Vector2 corner : corners) {
        if (command.rotation != 0.0f) {
            corner = RotateOnOutput(corner, command.pivot, command.rotation);
        }
        left = std::min(left, corner.x);
        top = std::min(top, corner.y);
        right = std::max(right, corner.x);
        bottom = std::max(bottom, corner.y);
    }
    // A pixel of room around it for rounding, and one more for a turned picture, which the
    // software renderer turns through a scratch picture of whole pixels.
    const float room = command.rotation != 0.0f ? 2.0f : 1.0f;
    const auto x = static_cast<int>(std::floor(left - room));
    const auto y = static_cast<int>(std::floor(top - room));
    command.bounds = {x, y, static_cast<int>(std::ceil(right + room)) - x,
                      static_cast<int>(std::ceil(bottom + room)) - y};
    commands_.push_back(command);
}

bool DrawCommands::ChangesSince(const DrawCommands& before, std::vector<SDL_Rect>& changes) const {
    changes.clear();
    if (!(stage_ == before.stage_)) return false;
    const SDL_Rect& viewport = stage_.viewport;
    const std::vector<DrawCommand>& old = before.commands_;
    const std::vector<DrawCommand>& now = commands_;
    // The calls of the two frames are paired in order, by who drew them. A pixel that only
    // calls paired with their equals touch, in the same order, is the same in both frames; every
    // other call's bounds are a change.
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < old.size() && j < now.size()) {
        if (SamePairing(old[i], now[j])) {
            if (!old[i].Same(now[j])) {
                AddChange(changes, old[i].bounds, viewport);
                AddChange(changes, now[j].bounds, viewport);
            }
            ++i;
            ++j;
            continue;
        }
        // Either now[j] is new, and old[i] comes a little later in this frame, or old[i] is gone.
        bool comesLater = false;
        for (std::size_t k = j + 1; k < now.size() && k <= j + kLookAhead && !comesLater; ++k) {
            comesLater = SamePairing(old[i], now[k]);
        }
        if (comesLater) {
            AddChange(changes, now[j++].bounds, viewport);
        } else {
            AddChange(changes, old[i++].bounds, viewport);
        }
    }
    for (; i < old.size(); ++i) AddChange(changes, old[i].bounds, viewport);
    for (; j < now.size(); ++j) AddChange(changes, now[j].bounds, viewport);
    return true;
}

}  // namespace platform
