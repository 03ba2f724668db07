/*
 * Draws one fish book entry from GameManager's state and pays its level reward. Update redraws the
 * entry from that state, so GetReward need not touch the gauge or the buttons. Both take the goal
 * from Target, which depends on the kind's level. Kinds up to kLastGemKind pay gems, later ones
 * rainbow fish.
 */
#include "rewards/FishDogamBox.h"

#include <fmt/format.h>

#include <algorithm>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/GameStates.h"
#include "core/Saturating.h"
#include "core/SceneRefs.h"
#include "effects/GoodsBurst.h"
#include "engine/Scene.h"

namespace icefish {
namespace {

constexpr engine::Color kCaughtTint{0.5f, 0.8f, 1.0f, 1.0f};

// The upper bounds are tested in rising order, so kind 8 gives 2 and kind 9 gives 3.
int ExperienceOf(int kind) {
    if (kind <= 3) return 1;
    if (kind <= 8) return 2;
    if (kind <= 18) return 3;
    return 5;
}

}  // namespace

// The clamp keeps the level inside the row: level 20 reads column 13 and a negative one reads
// column 0.
int FishDogamBox::Target(int kind) {
    const GameManager* gm = GameManager::Instance();
    const auto& row = gm->sellFishCntMax[static_cast<std::size_t>(kind)];
    const int level =
        std::clamp(gm->sellFishDogamLevel[static_cast<std::size_t>(kind)], 0, kLastTargetLevel);
    return row[static_cast<std::size_t>(level)];
}

void FishDogamBox::Update() {
    const GameManager* gm = GameManager::Instance();
    const auto n = static_cast<std::size_t>(fishNum);
    // A grade past the end of the colours takes the last one. The empty test comes first because
    // size() - 1 would wrap round at zero.
    const engine::Color gradeColour =
        gm->fishColor.empty() ? engine::Color::White()
                              : gm->fishColor[std::min(static_cast<std::size_t>(gm->fishInfo[n][0]),
                                                       gm->fishColor.size() - 1)];
    FishImage->sprite = gm->fishSprite[n];
    NameText->color = gradeColour;
    // An uncaught kind returns before its count or target is read.
    if (!gm->getFish[n]) {
        SetActive(GageObj, false);
        SetActive(RewardBtnDia, false);
        SetActive(RewardBtnFish, false);
        BoxImage->color = engine::Color::White();
        FishImage->color = engine::Color::Black();  // the silhouette
        NameText->SetText("??????");
        return;
    }
    SetActive(GageObj, true);
    FishImage->color = engine::Color::White();
    NameText->SetText(gm->fishName[n]);
    cntMax = Target(fishNum);
    const int count = gm->sellFishDogamCnt[n];
    CntText->SetText(fmt::format("{} / {}", count, cntMax));
    // The casts keep the fraction: 5 of 20 fills 0.25, where whole-number division would give 0.
    Gage->SetFillAmount(static_cast<float>(count) / static_cast<float>(cntMax));
    BoxImage->color = kCaughtTint;
    const bool full = count >= cntMax;
    SetActive(RewardBtnDia, full && fishNum <= kLastGemKind);
    SetActive(RewardBtnFish, full && fishNum > kLastGemKind);
}

void FishDogamBox::GetReward() {
    GameManager* gm = GameManager::Instance();
    const auto n = static_cast<std::size_t>(fishNum);
    if (SoundManager* sound = SoundManager::Instance()) sound->EffReward();
    // Read before the level goes up, so the amount taken off is the target just met: 25 sales
    // against 20 leave 5.
    cntMax = Target(fishNum);
    // Sales past the target count towards the next level.
    AddWithin(gm->sellFishDogamCnt[n], -cntMax, SaveRangeOf::sellFishDogamCnt);
    AddWithin(gm->sellFishDogamLevel[n], 1, SaveRangeOf::sellFishDogamLevel);
    if (fishNum <= kLastGemKind) {
        AddWithin(gm->dia, 1, SaveRangeOf::dia);
        GetDiaEff(1);
    } else {
        AddWithin(gm->rainbowFish, 10, SaveRangeOf::rainbowFish);
        // Five icons stand for the ten fish paid above.
        GetRainbowEff(5);
    }
    AddWithin(gm->userExp, ExperienceOf(fishNum), SaveRangeOf::userExp);
    gm->redDotSts[kNoticeBook] = false;
}

void FishDogamBox::GetDiaEff(int cnt) {
    GoodsBurst(DiaPrefab, transform().position(), GetTargetTran[0], cnt);
}

void FishDogamBox::GetRainbowEff(int cnt) {
    GoodsBurst(RainbowPrefab, transform().position(), GetTargetTran[1], cnt);
}

}  // namespace icefish
