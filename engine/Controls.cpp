/*
 * Resolves a control's name to its button and works out where an object appears on the screen.
 * FindControl looks up the last part of the path, checks the ancestors of each candidate, and
 * reports a missing, ambiguous or hidden control as separate errors. VisibleRect sends an object's
 * box through ToScreen, which picks the canvas or the world mapping, and clips the result to the
 * camera's view.
 */
#include "engine/Controls.h"

#include <algorithm>
#include <vector>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {
namespace {

// The parts are views into the path, whose text must outlive them. There is at least one part, so
// back() is valid on the result.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    while (true) {
        const auto slash = path.find('/');
        parts.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) return parts;
        path.remove_prefix(slash + 1);
    }
}

// The last part is the object's own name; each earlier part names an ancestor, nearest last.
bool Matches(const GameObject& object, const std::vector<std::string_view>& parts) {
    if (object.name() != parts.back()) return false;
    const GameObject* up = object.parent();
    // Ancestors may be skipped: "A/C" matches C inside B inside A. Taking the nearest match for
    // each part leaves the most ancestors for the parts still to come.
    for (auto part = parts.rbegin() + 1; part != parts.rend(); ++part) {
        while (up != nullptr && up->name() != *part) up = up->parent();
        if (up == nullptr) return false;
        up = up->parent();
    }
    return true;
}

}  // namespace

ControlLookup FindControl(const Scene& scene, std::string_view name) {
    ControlLookup result;
    if (name.empty()) {
        result.error = "no control name given";
        return result;
    }
    const auto parts = Split(name);
    std::vector<Button*> matches;
    for (GameObject* object : scene.ObjectsNamed(parts.back())) {
        if (object->destroyed()) continue;
        if (auto* button = object->GetComponent<Button>(); button && Matches(*object, parts)) {
            matches.push_back(button);
        }
    }
    if (matches.empty()) {
        result.error = "no control named \"" + std::string(name) + "\"";
        return result;
    }
    // Checked before visibility, so a shown and a hidden control of the same name are ambiguous
    // too.
    if (matches.size() > 1) {
        result.error = "control name \"" + std::string(name) + "\" is ambiguous:";
        for (Button* button : matches) result.error += " " + button->gameObject().Path();
        return result;
    }
    if (!matches.front()->gameObject().activeInHierarchy()) {
        result.hidden = true;
        result.error = "control \"" + std::string(name) + "\" is hidden (" +
                       matches.front()->gameObject().Path() + ")";
        return result;
    }
    result.button = matches.front();
    return result;
}

bool OnCanvas(const GameObject& object) {
    for (const GameObject* up = &object; up != nullptr; up = up->parent()) {
        // The nearest canvas decides, starting at the object itself; without one the object is in
        // the world.
        if (const auto* canvas = up->GetComponent<Canvas>()) return !canvas->worldSpace;
    }
    return false;
}

Vector2 ToScreen(const Scene& scene, const GameObject& object, Vector2 point) {
    const Camera* camera = scene.mainCamera();
    if (camera == nullptr) return {};
    if (OnCanvas(object)) return Canvas::CanvasToScreen(*camera, point);
    return camera->WorldToScreenPoint({point.x, point.y, 0.0f});
}

std::optional<Rect> VisibleRect(const Scene& scene, const GameObject& object) {
    const Camera* camera = scene.mainCamera();
    if (camera == nullptr || object.destroyed() || !object.activeInHierarchy()) return std::nullopt;
    const Rect box = ObjectRect(object);
    // Two opposite corners are enough, because both mappings only scale and shift.
    const Vector2 low = ToScreen(scene, object, {box.x, box.y});
    const Vector2 high = ToScreen(scene, object, {box.x + box.width, box.y + box.height});
    const Rect view = camera->pixelRect();
    const float left = std::max(low.x, view.x);
    const float bottom = std::max(low.y, view.y);
    const float right = std::min(high.x, view.x + view.width);
    const float top = std::min(high.y, view.y + view.height);
    // A box that merely touches the view's edge counts as not visible.
    if (right <= left || top <= bottom) return std::nullopt;
    return Rect{left, bottom, right - left, top - bottom};
}

}  // namespace engine
