#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/SpriteLibrary.h"

namespace engine {

// A picture in the world, drawn by sortingOrder (higher on top), then by scene order.
class SpriteRenderer final : public Widget<SpriteRenderer> {
public:
    SpriteId sprite = 0;
    Color color = Color::White();
    int sortingOrder = 0;
    Vector2 size{1.0f, 1.0f};  // world units
    bool flipX = false;
};

}  // namespace engine
