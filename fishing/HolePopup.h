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

// The panel beside a tapped hole: its employee's portrait, name, level and next price, with the
// level-up, the change of employee and the take-off. One panel serves every hole; the hole hands
// itself over. The panel opens under its hole when the hole is in the upper half of the view and
// over it otherwise, so that the hole stays in sight.
class HolePopup final : public engine::Script<HolePopup>, public EmplLevelUpView {
public:
    engine::GameObject* Popup = nullptr;
    FishPoint* fishPoint = nullptr;
    int holeNum = 0;
    int emplNum = 0;
    // World anchor of the panel, set by the hole that opens it.
    engine::Vector3 pos;
    // Where the hole lies from the anchor, in world units: the x of its middle, the y of its top
    // (the gauge line) and of its bottom (the count under the pile). Layout data.
    float holeMiddleX = 0.0f;
    float holeTopY = 0.0f;
    float holeBottomY = 0.0f;
    // The employee the panel is for.
    engine::Image* EmplImage = nullptr;
    engine::Text* EmplNameText = nullptr;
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
