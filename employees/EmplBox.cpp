/*
 * Refreshes one employee's card from GameManager each frame, offering it only while no hole has
 * that employee, and hands a click on to the selection menu.
 */
#include "employees/EmplBox.h"

#include <fmt/format.h>

#include <algorithm>

#include "audio/SoundManager.h"
#include "core/GameLimits.h"
#include "core/GameManager.h"
#include "core/SceneRefs.h"
#include "employees/EmplSelectMenu.h"

namespace icefish {

void EmplBox::Update() {
    GameManager& gm = *GameManager::Instance();
    // Also keeps the index inside the 18 entries of emplLevel.
    if (emplNum < 1 || emplNum > 17) return;
    const auto e = At(emplNum);
    ShowFace(gm, emplNum);
    ShowFigures(gm, gm.emplRate[e], gm.emplLevel[e]);
    possible = std::find(gm.holeEmpl.begin(), gm.holeEmpl.end(), emplNum) == gm.holeEmpl.end();
    if (FishingObj != nullptr) FishingObj->SetActive(!possible);
    if (SelectButton != nullptr) SelectButton->interactable = possible;
}

void EmplBox::SelectEmpl() {
    GameManager& gm = *GameManager::Instance();
    // During the tutorial a click counts only at step 10.
    if (!gm.toturialEnd && gm.tutorial != 10) return;
    if (gm.tutorial == 10) {
        // Choosing the first employee for the second hole ends the tutorial.
        gm.tutorial = 11;
        // With the step now 11, this flag alone lets later clicks past the check above.
        gm.toturialEnd = true;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->EffBtnClick();
    if (emplSelectMenu != nullptr) emplSelectMenu->SelectEmpl(emplNum);
}

}  // namespace icefish
