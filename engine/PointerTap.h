#pragma once

#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

class GameObject;
class Scene;

// One finger's tap, as players expect a button to work: the press remembers what lies under
// it, and the release clicks that control only when it lands on it too. The window's mouse and
// touches and the automation script's clicks all go through here and through one hit test, so
// a scripted click reaches exactly what a player's would.
class PointerTap {
public:
    // Points are screen pixels with the origin at the lower left.
    void Press(Scene& scene, Vector2 screenPoint);
    // Clicks the control under the point if the press was on it, and traces the tap as a debug
    // line of the log. Returns whether a button reacted.
    bool Release(Scene& scene, Vector2 screenPoint);

    GameObject* pressed() const { return pressed_.get(); }

private:
    Handle<GameObject> pressed_;
};

}  // namespace engine
