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
    if (emplNum < 1 || emplNum > 17) return;
    const auto e = At(emplNum);
    const auto g = At(gm.emplRate[e]);
    const auto L = At(gm.emplLevel[e]);
    if (EmplImage != nullptr) EmplImage->sprite = gm.emplSprite[e];
    SetText(EmplNameText, gm.emplName[e]);
    SetText(EmplSpeedText, fmt::format("{:.1f}s", gm.emplSpeed[g][L]));
    SetText(EmplBoxSizeText, fmt::format("{}", gm.emplBoxSize[g][L]));
    SetText(EmplBaitCntText, fmt::format("{}", gm.emplBaitCntMax[g][L]));
    possible = std::find(gm.holeEmpl.begin(), gm.holeEmpl.end(), emplNum) == gm.holeEmpl.end();
    if (FishingObj != nullptr) FishingObj->SetActive(!possible);
    if (SelectButton != nullptr) SelectButton->interactable = possible;
    for (std::size_t i = 0; i < EmplFishPerText.size(); ++i) {
        const int v = gm.emplFishPer[L][g][i];
        if (EmplFishPerObj[i] != nullptr) EmplFishPerObj[i]->SetActive(v >= 1);
        SetText(EmplFishPerText[i], fmt::format("{}.{:02}%", v / 100, v % 100));
    }
    for (std::size_t i = 0; i < CanFishObj.size(); ++i) {
        const int kind = gm.emplCanFish[e][i];
        if (CanFishObj[i] != nullptr) CanFishObj[i]->SetActive(kind != 0);
        if (CanFishImage[i] != nullptr && kind > 0 && kind < 24) {
            CanFishImage[i]->sprite = gm.fishSprite[At(kind)];
        }
    }
}

void EmplBox::SelectEmpl() {
    GameManager& gm = *GameManager::Instance();
    if (!gm.toturialEnd && gm.tutorial != 10) return;
    if (gm.tutorial == 10) {
        // Choosing the first employee for the second hole ends the tutorial.
        gm.tutorial = 11;
        gm.toturialEnd = true;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->EffBtnClick();
    if (emplSelectMenu != nullptr) emplSelectMenu->SelectEmpl(emplNum);
}

}  // namespace icefish
