#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

// The size of an object's box, centred on its position: canvas units on a canvas, world units
// in the world.
class RectSize final : public Widget<RectSize> {
public:
    RectSize() = default;
    RectSize(float w, float h) : width(w), height(h) {}

    float width = 100.0f;
    float height = 100.0f;

    void Set(float w, float h) {
        width = w;
        height = h;
    }
    Vector2 size() const { return {width, height}; }
};

}  // namespace engine
