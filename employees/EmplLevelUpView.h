#pragma once

#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace icefish {

class GameManager;

// The level-up part of an employee's panel, alike on the staff menu's rows and on the hole
// popup: the level, the three prices of the next level and which of them show, the button, and
// whether each price can be paid.
class EmplLevelUpView {
public:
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

protected:
    // Shows the next level of employee `emplNum` and sets the three flags (gold, ice and fish
    // price can be paid); `caption`, if given, is the button's caption below the top level. At
    // the top level it shows "Max", leaves the flags and returns false.
    bool ShowLevelUp(const GameManager& gm, int emplNum, const std::string* caption = nullptr);
    // Whether all three prices of the next level can be paid, as last shown.
    bool CanPayLevelUp() const { return sts1 && sts2 && sts3; }

    bool sts1 = false;
    bool sts2 = false;
    bool sts3 = false;
};

}  // namespace icefish
