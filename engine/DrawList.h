#pragma once

#include <vector>

#include "engine/Math.h"

namespace engine {

class Camera;
class GameObject;
class Scene;

enum class DrawSpace { World, Screen };

// One object to draw, with the space its units are in.
struct DrawItem {
    GameObject* object = nullptr;
    DrawSpace space = DrawSpace::World;
    bool greyed = false;  // inside a button that is not interactable
};

// Every active object that shows or catches something, from back to front: the world first, by
// drawing order and then scene order, then the screen canvases in scene order. The renderer
// draws in this order and taps look through it from the front.
//
// The renderer builds one every frame into the same buffers, so a frame in the steady state
// allocates nothing for it.
class DrawList {
public:
    // Walks the scene again, reusing the buffers of the last walk.
    void Build(const Scene& scene);
    const std::vector<DrawItem>& items() const { return items_; }

private:
    struct WorldItem {
        DrawItem item;
        int order = 0;
        std::size_t sequence = 0;  // scene order, which breaks ties of drawing order
    };
    void Visit(GameObject& object, DrawSpace space, int order, bool greyed);

    std::vector<DrawItem> items_;
    std::vector<DrawItem> screen_;
    std::vector<WorldItem> world_;
};

// The same list, built once.
std::vector<DrawItem> BuildDrawList(const Scene& scene);

// The box of an object centred on its position, in the units of its space (RectSize, or a
// sprite's size), scaled like the object.
Rect ObjectRect(const GameObject& object);

// The object a tap at a screen point lands on: the frontmost object with a button or a
// tap-blocking image under the point, screen canvases before the world. Null when none is.
// While the input has a pointer owner, a tap outside it lands on the owner.
GameObject* HitTest(const Scene& scene, Vector2 screenPoint);

// A real tap: clicks the button of the object it lands on, if any. Returns whether a button
// reacted.
bool Tap(Scene& scene, Vector2 screenPoint);

}  // namespace engine
