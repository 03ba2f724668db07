#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace icefish {

class EmplBox2;
class RewardEmplPopup;

// The staff menu: one row per employee, and the popup that greets a new hire.
class EmplMenu final : public engine::Script<EmplMenu> {
public:
    std::vector<EmplBox2*> emplBox2;
    std::vector<engine::GameObject*> emplBox2Obj;
    engine::GameObject* RewardEmplPopupObj = nullptr;
    RewardEmplPopup* rewardEmplPopup = nullptr;

    void Start() override;
    void Update() override;
};

}  // namespace icefish
