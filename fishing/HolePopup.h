#pragma once

#include <string>

#include "core/GameLimits.h"
#include "employees/EmplLevelUpView.h"
#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Text.h"

namespace icefish {

class FishPoint;

// The panel next to a tapped hole: its employee's level and next price, with the level-up, the
// change of employee and the take-off. One panel serves every hole; the hole hands itself over.
class HolePopup final : public engine::Script<HolePopup>, public EmplLevelUpView {
public:
    engine::GameObject* Popup = nullptr;
    FishPoint* fishPoint = nullptr;
    int holeNum = 0;
    int emplNum = 0;
    // World anchor of the panel, set by the hole that opens it.
    engine::Vector3 pos;
    // The picture of the fish price: the employee's own kind.
    engine::Image* LevelUpPriceImage3 = nullptr;
    // The caption of the level-up button below the top level.
    std::string levelUpCaption = "Level Up";
    bool init = false;

    void Update() override;

    void EmplLevelUp();
    void ChangeEmpl();
    void CancelEmpl();
    void ClosePopup();

private:
    void Place();
};

}  // namespace icefish
