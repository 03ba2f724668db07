/*
 * Redraws one storage tile from the GameManager's box arrays in each Update and turns a tap into a
 * selection. Nothing is cached: the tile shows an open box, the next box to buy, or a lock, chosen
 * from its own open flag and that of the box before it. The selection lives in the shared
 * BoxesMenu, so choosing one tile clears the highlight of another at its next Update.
 */
#include "storage/StoreBox.h"

#include <fmt/format.h>

#include "core/GameLimits.h"
#include "core/GameManager.h"
#include "core/SceneRefs.h"
#include "storage/BoxesMenu.h"

namespace icefish {

void StoreBox::Start() {
    BoxImage = gameObject().GetComponent<engine::Image>();
}

void StoreBox::Update() {
    GameManager* gm = GameManager::Instance();
    const int b = boxNum;
    if (gm == nullptr || b < 1 || b > kBoxCount) return;
    const bool selected = boxesMenu != nullptr && boxesMenu->selectBoxNum == b;
    const std::size_t pick = selected ? 1 : 0;

    if (gm->boxFishSts[At(b)]) {
        SetActive(LockObj, false);
        SetActive(UnLockObj, false);
        if (BoxImage != nullptr) BoxImage->sprite = BoxSprite[pick];
        const int kind = gm->boxFishNum[At(b)];
        const int count = gm->boxFishCnt[At(b)];
        if (kind == 0 || count <= 0) {
            SetActive(FishObject, false);
            SetText(CntText, "x0");
            SetText(FishNameText, "");
            return;
        }
        SetActive(FishObject, true);
        if (FishNameText != nullptr) {
            FishNameText->SetText(gm->fishName[At(kind)]);
            const auto grade = At(gm->fishInfo[At(kind)][0]);
            // A grade outside the colour table leaves the text's colour as it was.
            if (grade < gm->fishColor.size()) FishNameText->color = gm->fishColor[grade];
        }
        if (FishImage != nullptr) FishImage->sprite = gm->fishSprite[At(kind)];
        SetText(CntText, fmt::format("x{}", count));
        if (CntGage != nullptr && gm->boxFishMaxCnt > 0) {
            // Both counts become floats first, as integer division would give 0 until the box is
            // full: 30 of 120 fills 0.25.
            CntGage->SetFillAmount(static_cast<float>(count) /
                                   static_cast<float>(gm->boxFishMaxCnt));
        }
        return;
    }

    SetText(FishNameText, "");
    SetActive(FishObject, false);
    if (gm->boxFishSts[At(b - 1)]) {
        SetActive(UnLockObj, true);
        SetActive(LockObj, false);
        if (UnLockImage != nullptr) UnLockImage->sprite = LockBoxSprite[pick];
        SetText(PriceText, fmt::format("{}", gm->boxOpenPrice[At(b)]));
    } else {
        SetActive(UnLockObj, false);
        SetActive(LockObj, true);
    }
}

void StoreBox::ClickBox() {
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr || boxesMenu == nullptr) return;
    const int b = boxNum;
    // Until the tutorial ends only box 1 answers, and only at step 2, which this tap moves on to
    // step 3.
    if (!gm->toturialEnd && !(gm->tutorial == 2 && b == 1)) return;
    if (gm->tutorial == 2) gm->tutorial = 3;
    if (b < 1 || b > kBoxCount) return;
    if (!gm->boxFishSts[At(b)] && !gm->boxFishSts[At(b - 1)]) return;
    // A second tap on the chosen tile sets 0, which means no box.
    boxesMenu->selectBoxNum = boxesMenu->selectBoxNum == b ? 0 : b;
}

}  // namespace icefish
