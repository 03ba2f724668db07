/*
 * Converts points between world units and screen pixels for an orthographic view. Both directions
 * go through the viewport's pixel rectangle, whose centre shows the camera's own position.
 */
#include "engine/Camera.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

Rect Camera::pixelRect() const {
    const auto w = static_cast<float>(scene().screen.width);
    const auto h = static_cast<float>(scene().screen.height);
    return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

// A viewport without height gives 0, which makes ScreenToWorldPoint answer the camera's x and y.
float Camera::UnitsPerPixel() const {
    const float height = pixelHeight();
    return height > 0.0f ? orthographicSize * 2.0f / height : 0.0f;
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
    const Rect rect = pixelRect();
    const Vector3 eye = gameObject().transform().position();
    // Height alone sets the scale: with orthographicSize 5 and 1000 pixels, a unit is 100 pixels
    // on both axes.
    const float perUnit = rect.height / (orthographicSize * 2.0f);
    return {rect.x + rect.width * 0.5f + (world.x - eye.x) * perUnit,
            rect.y + rect.height * 0.5f + (world.y - eye.y) * perUnit};
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
    const Rect rect = pixelRect();
    const Vector3 eye = gameObject().transform().position();
    const float units = UnitsPerPixel();
    return {eye.x + (screen.x - rect.x - rect.width * 0.5f) * units,
            eye.y + (screen.y - rect.y - rect.height * 0.5f) * units, 0.0f};
}

}  // namespace engine
