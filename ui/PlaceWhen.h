#pragma once

#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace icefish {

// Scene decoration: moves its target to another place while the condition holds, checked every
// frame, and back when it no longer does. It sits on an object that stays active.
class PlaceWhen final : public engine::Script<PlaceWhen> {
public:
    engine::GameObject* target = nullptr;
    std::function<bool()> condition;
    engine::Vector2 usual;
    engine::Vector2 moved;

    void LateUpdate() override;
};

}  // namespace icefish
