/*
 * Maps canvas units to screen pixels and back, with the canvas origin at the centre of the
 * camera's viewport.
 */
#include "engine/Canvas.h"

#include "engine/Camera.h"

namespace engine {

// One scale serves both axes: a viewport 760 pixels high gives 0.5, whatever its width.
float Canvas::Scale(const Camera& camera) {
    return camera.pixelHeight() / kReferenceHeight;
}

Vector2 Canvas::CanvasToScreen(const Camera& camera, Vector2 canvas) {
    const Rect rect = camera.pixelRect();
    const float scale = Scale(camera);
    return {rect.x + rect.width * 0.5f + canvas.x * scale,
            rect.y + rect.height * 0.5f + canvas.y * scale};
}

Vector2 Canvas::ScreenToCanvas(const Camera& camera, Vector2 screen) {
    const Rect rect = camera.pixelRect();
    const float scale = Scale(camera);
    if (scale <= 0.0f) return {};
    return {(screen.x - rect.x - rect.width * 0.5f) / scale,
            (screen.y - rect.y - rect.height * 0.5f) / scale};
}

}  // namespace engine
