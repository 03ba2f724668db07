#pragma once

#include <array>

#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace icefish {

class EmplSelectMenu;

// One employee's row in the selection popup: its working figures, and whether it is free.
class EmplBox final : public engine::Script<EmplBox> {
public:
    int emplNum = 0;
    EmplSelectMenu* emplSelectMenu = nullptr;
    engine::Image* EmplImage = nullptr;
    engine::Text* EmplNameText = nullptr;
    engine::Text* EmplSpeedText = nullptr;
    engine::Text* EmplBoxSizeText = nullptr;
    engine::Text* EmplBaitCntText = nullptr;
    std::array<engine::GameObject*, 4> EmplFishPerObj{};
    std::array<engine::Text*, 4> EmplFishPerText{};
    engine::Button* SelectButton = nullptr;
    engine::GameObject* FishingObj = nullptr;
    std::array<engine::GameObject*, 5> CanFishObj{};
    std::array<engine::Image*, 5> CanFishImage{};

    void Update() override;
    void SelectEmpl();

private:
    bool possible = false;
};

}  // namespace icefish
