#pragma once

#include <string>

#include "core/GameLimits.h"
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
class HolePopup final : public engine::Script<HolePopup> {
public:
    engine::GameObject* Popup = nullptr;
    FishPoint* fishPoint = nullptr;
    int holeNum = 0;
    int emplNum = 0;
    // World anchor of the panel, set by the hole that opens it.
    engine::Vector3 pos;
    engine::Text* EmplLevelText = nullptr;
    engine::Text* LevelUpPriceText1 = nullptr;
    engine::Text* LevelUpPriceText2 = nullptr;
    engine::Text* LevelUpPriceText3 = nullptr;
    engine::GameObject* LevelUpPriceObj1 = nullptr;
    engine::GameObject* LevelUpPriceObj2 = nullptr;
    engine::GameObject* LevelUpPriceObj3 = nullptr;
    engine::GameObject* GoodsObj1 = nullptr;
    engine::GameObject* GoodsObj2 = nullptr;
    engine::Button* LevelUpButton = nullptr;
    engine::Text* LevelUpText = nullptr;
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

    bool sts1 = false;
    bool sts2 = false;
    bool sts3 = false;
};

}  // namespace icefish
