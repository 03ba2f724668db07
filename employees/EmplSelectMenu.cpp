/*
 * Lists the hired employees in closed-up rows and puts the chosen one at the hole set in holeNum.
 * The opener has to set fishPoint and holeNum for the same hole before a choice is made.
 */
#include "employees/EmplSelectMenu.h"

#include "core/GameManager.h"
#include "employees/EmplBox.h"
#include "fishing/FishPoint.h"

namespace icefish {

void EmplSelectMenu::Start() {
    for (std::size_t i = 0; i < emplBoxes.size(); ++i) {
        if (emplBoxes[i] != nullptr) emplBoxes[i]->emplNum = static_cast<int>(i) + 1;
    }
}

void EmplSelectMenu::Update() {
    GameManager& gm = *GameManager::Instance();
    std::size_t shown = 0;
    // Row i is employee i + 1, so the second test keeps that index inside emplLevel.
    for (std::size_t i = 0; i < EmplBoxObj.size() && i + 1 < gm.emplLevel.size(); ++i) {
        engine::GameObject* row = EmplBoxObj[i];
        if (row == nullptr) continue;
        const bool hired = gm.emplLevel[i + 1] > 0;
        row->SetActive(hired);
        // With only employees 1 and 3 hired, they take slots 0 and 1. A hired row beyond the last
        // slot is shown where it already stands.
        if (hired && shown < rowSlots.size()) {
            row->transform().localPosition = {rowSlots[shown].x, rowSlots[shown].y, 0.0f};
        }
        if (hired) ++shown;
    }
}

void EmplSelectMenu::SelectEmpl(int emplNum) {
    if (fishPoint == nullptr || emplNum < 1 || emplNum > 17) return;
    GameManager& gm = *GameManager::Instance();
    const auto h = static_cast<std::size_t>(holeNum);
    // The pile goes to storage first; if it cannot, the hole keeps its employee.
    if (gm.holeFishCnt[h] > 0) {
        fishPoint->GetFish();
        if (gm.holeFishCnt[h] > 0) return;
    }
    fishPoint->EmplInit();
    fishPoint->emplNum = emplNum;
    // The hole's employee is held both here and in fishPoint, so the two are set together.
    gm.holeEmpl[h] = emplNum;
    ClosePopup();
}

void EmplSelectMenu::ClosePopup() {
    gameObject().SetActive(false);
}

}  // namespace icefish
