#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

class Camera;

// The root of a tree of interface objects. A screen canvas lays its children out in canvas
// units on a fixed reference size centred in the main camera's viewport, and is drawn over the
// world; a world canvas lives among the world's sprites at its sorting order.
class Canvas final : public Widget<Canvas> {
public:
    static constexpr float kReferenceWidth = 720.0f;
    static constexpr float kReferenceHeight = 1520.0f;

    bool worldSpace = false;
    int sortingOrder = 0;  // for a world canvas

    // Screen pixels per canvas unit inside the camera's viewport.
    static float Scale(const Camera& camera);
    static Vector2 CanvasToScreen(const Camera& camera, Vector2 canvas);
    static Vector2 ScreenToCanvas(const Camera& camera, Vector2 screen);
};

}  // namespace engine
