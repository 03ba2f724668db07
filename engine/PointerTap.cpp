/*
 * Turns a press and a release into at most one click by hit-testing both points and comparing the
 * results; Release uses up what Press stored.
 */
#include "engine/PointerTap.h"

#include <cmath>
#include <string>

#include "engine/Button.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

void PointerTap::Press(Scene& scene, Vector2 screenPoint) {
    pressed_ = HitTest(scene, screenPoint);
}

bool PointerTap::Release(Scene& scene, Vector2 screenPoint) {
    GameObject* pressed = pressed_.get();
    // Cleared before the click, so one press serves one release.
    pressed_ = nullptr;
    GameObject* released = HitTest(scene, screenPoint);
    // Two empty results also match and are logged as a tap on nothing; a pressed object destroyed
    // in the meantime counts as empty.
    if (pressed != released) return false;
    const std::string at = "tap at " + std::to_string(std::lround(screenPoint.x)) + "," +
                           std::to_string(std::lround(screenPoint.y)) + ": ";
    if (released == nullptr) {
        scene.log.Debug(at + "nothing there");
        return false;
    }
    const std::string path = released->Path();  // the click may destroy the object
    auto* button = released->GetComponent<Button>();
    const bool clicked = button != nullptr && button->Click();
    scene.log.Debug(at + path + (clicked ? "" : " (no reaction)"));
    return clicked;
}

}  // namespace engine
