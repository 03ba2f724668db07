#pragma once

#include <array>
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace icefish {

class GameManager;

// The level-up part of an employee's panel, alike on the staff menu's rows and on the hole
// popup: the three prices of the next level and which of them show, the button, and whether
// each price can be paid. The panels hand over their own objects on every refresh.
struct EmplLevelUpView {
    std::array<engine::GameObject*, 3> priceObj{};
    std::array<engine::Text*, 3> priceText{};
    engine::GameObject* goodsObj1 = nullptr;
    engine::GameObject* goodsObj2 = nullptr;
    engine::Button* button = nullptr;
    engine::Text* caption = nullptr;
    // The caption below the top level; null leaves the caption as the panel has it.
    const std::string* levelUpCaption = nullptr;

    // Shows the next level of employee `emplNum` and sets the three flags (gold, ice and fish
    // price can be paid). At the top level it shows "Max", leaves the flags and returns false.
    bool Show(const GameManager& gm, int emplNum, bool& sts1, bool& sts2, bool& sts3) const;
};

}  // namespace icefish
