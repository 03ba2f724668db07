#pragma once

#include <array>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace icefish {

class GameManager;

// An employee's card, alike on the staff menu's rows and in the employee choice: the picture,
// the name, the kinds it can catch, and its working figures at a level.
struct EmplCard {
    engine::Image* EmplImage = nullptr;
    engine::Text* EmplNameText = nullptr;
    engine::Text* EmplSpeedText = nullptr;
    engine::Text* EmplBoxSizeText = nullptr;
    engine::Text* EmplBaitCntText = nullptr;
    std::array<engine::GameObject*, 4> EmplFishPerObj{};
    std::array<engine::Text*, 4> EmplFishPerText{};
    std::array<engine::GameObject*, 5> CanFishObj{};
    std::array<engine::Image*, 5> CanFishImage{};

    // The picture, the name and the catchable kinds of employee `emplNum`.
    void ShowFace(const GameManager& gm, int emplNum) const;
    // The seconds per catch, the pile size, the bait and the catch chances at a grade and level.
    void ShowFigures(const GameManager& gm, int grade, int level) const;
};

}  // namespace icefish
