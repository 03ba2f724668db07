#pragma once

#include <array>

#include "employees/EmplCard.h"
#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace icefish {

class EmplSelectMenu;

// One employee's row in the selection popup: its working figures, and whether it is free.
class EmplBox final : public engine::Script<EmplBox>, public EmplCard {
public:
    int emplNum = 0;
    EmplSelectMenu* emplSelectMenu = nullptr;
    engine::Button* SelectButton = nullptr;
    engine::GameObject* FishingObj = nullptr;

    void Update() override;
    void SelectEmpl();

private:
    bool possible = false;
};

}  // namespace icefish
