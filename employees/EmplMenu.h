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

    // Employees 13 and 17 cannot be hired from the menu (one comes with the daily rewards, the
    // other with a new game), so their rows show only once they work for the shop.
    static bool ShownOnceHired(int emplNum) { return emplNum == 13 || emplNum == 17; }
};

}  // namespace icefish
