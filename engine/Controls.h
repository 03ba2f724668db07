#pragma once

#include <string>
#include <string_view>

namespace engine {

class Button;
class Scene;

// The control a name stands for. Controls are addressed by their object's name
// ("GetFish0") or, where a name repeats, by a path whose earlier parts name ancestors in order
// ("HolePopup/ClosePopup").
struct ControlLookup {
    Button* button = nullptr;  // set when exactly one shown control matches
    std::string error;         // why not, otherwise
};

ControlLookup FindControl(const Scene& scene, std::string_view name);

}  // namespace engine
