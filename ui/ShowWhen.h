#pragma once

#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace icefish {

// Scene decoration: shows its target exactly while the condition holds, checked every frame.
// It sits on an object that stays active, since a hidden object takes no frame steps.
class ShowWhen final : public engine::Script<ShowWhen> {
public:
    engine::GameObject* target = nullptr;
    std::function<bool()> condition;

    void LateUpdate() override {
        if (target != nullptr && condition) target->SetActive(condition());
    }
};

}  // namespace icefish
