#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

// An orthographic camera looking down the z axis at its object's position.
class Camera final : public Widget<Camera> {
public:
    float orthographicSize = 5.0f;  // half the visible height, in world units
    Color backgroundColor = Color::Black();
    // The part of the screen it draws into, as fractions of the screen (origin lower left).
    Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};
    bool isMain = true;

    // The viewport in screen pixels.
    Rect pixelRect() const;
    float pixelWidth() const { return pixelRect().width; }
    float pixelHeight() const { return pixelRect().height; }

    Vector2 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    // World units per screen pixel.
    float UnitsPerPixel() const;
};

}  // namespace engine
