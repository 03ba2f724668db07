#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

class Button;
class GameObject;
class Scene;

// The control a name stands for. Controls are addressed by their object's name
// ("GetFish0") or, where a name repeats, by a path whose earlier parts name ancestors in order
// ("HolePopup/ClosePopup").
struct ControlLookup {
    Button* button = nullptr;  // set when exactly one shown control matches
    bool hidden = false;       // the one control that matches is not shown
    std::string error;         // why not, otherwise
};

ControlLookup FindControl(const Scene& scene, std::string_view name);

// The part of a shown object's box that lies inside the view, in screen pixels; none when no
// part of it does (or it is hidden).
std::optional<Rect> VisibleRect(const Scene& scene, const GameObject& object);
// A point in the units of the object's space (canvas or world) in screen pixels.
Vector2 ToScreen(const Scene& scene, const GameObject& object, Vector2 point);
// Whether the object draws on the screen canvas rather than in the world.
bool OnCanvas(const GameObject& object);

}  // namespace engine
