/*
 * Fills a card's widgets from GameManager's tables. The face needs only the employee number, so it
 * can be shown before a hire, while the figures need a grade and a level.
 */
#include "employees/EmplCard.h"

#include <fmt/format.h>

#include "core/GameLimits.h"
#include "core/GameManager.h"
#include "core/SceneRefs.h"

namespace icefish {

void EmplCard::ShowFace(const GameManager& gm, int emplNum) const {
    const auto e = At(emplNum);
    if (EmplImage != nullptr) EmplImage->sprite = gm.emplSprite[e];
    SetText(EmplNameText, gm.emplName[e]);
    for (std::size_t i = 0; i < CanFishObj.size(); ++i) {
        const int kind = gm.emplCanFish[e][i];
        SetActive(CanFishObj[i], kind != 0);
        // Kind 0 hides the slot. A kind beyond the sprite table still shows it, with the sprite it
        // had.
        if (CanFishImage[i] != nullptr && kind > 0 &&
            kind < static_cast<int>(gm.fishSprite.size())) {
            CanFishImage[i]->sprite = gm.fishSprite[At(kind)];
        }
    }
}

void EmplCard::ShowFigures(const GameManager& gm, int grade, int level) const {
    const auto g = At(grade);
    const auto L = At(level);
    SetText(EmplSpeedText, fmt::format("{:.1f}s", gm.emplSpeed[g][L]));
    SetText(EmplBoxSizeText, fmt::format("{}", gm.emplBoxSize[g][L]));
    SetText(EmplBaitCntText, fmt::format("{}", gm.emplBaitCntMax[g][L]));
    for (std::size_t i = 0; i < EmplFishPerText.size(); ++i) {
        // This table takes the level first and then the grade, the reverse of the three above.
        const int v = gm.emplFishPer[L][g][i];
        SetActive(EmplFishPerObj[i], v >= 1);
        // Chances are in hundredths of a percent: 1205 shows as "12.05%", and the padding makes 5
        // show as "0.05%" rather than "0.5%".
        SetText(EmplFishPerText[i], fmt::format("{}.{:02}%", v / 100, v % 100));
    }
}

}  // namespace icefish
