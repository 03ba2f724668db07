#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace icefish {

class EmplBox;
class FishPoint;

// The popup that puts a hired employee at a hole. One popup serves every hole: the opener hands
// it the hole. Employees already at a hole are marked and cannot be chosen.
class EmplSelectMenu final : public engine::Script<EmplSelectMenu> {
public:
    FishPoint* fishPoint = nullptr;
    int holeNum = 0;
    std::vector<engine::GameObject*> EmplBoxObj;
    std::vector<EmplBox*> emplBoxes;
    // Where the shown rows go, in the order they are shown: only hired employees are listed, so
    // the rows close up instead of leaving gaps.
    std::vector<engine::Vector2> rowSlots;

    void Start() override;
    void Update() override;

    void SelectEmpl(int emplNum);
    void ClosePopup();
};

}  // namespace icefish
