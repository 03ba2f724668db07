#include "employees/EmplBox2.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/SceneRefs.h"
#include "employees/EmplMenu.h"
#include "employees/RewardEmplPopup.h"
#include "ui/MessageBox.h"
#include "ui/PopupManager.h"
#include "ui/SoundManager.h"

namespace icefish {
namespace {

void PlayRewardCue() {
    if (SoundManager* sound = SoundManager::Instance()) sound->EffReward();
}

// A hire offer is shown only when the employee has a price of that sort.
void ShowOffer(engine::GameObject* button, engine::Text* priceText, int price) {
    SetActive(button, price >= 1);
    if (price >= 1) SetText(priceText, std::to_string(price));
}

}  // namespace

void EmplBox2::Update() {
    const GameManager* gm = GameManager::Instance();
    const auto e = static_cast<std::size_t>(emplNum);
    if (EmplImage != nullptr) EmplImage->sprite = gm->emplSprite[e];
    SetText(EmplNameText, gm->emplName[e]);
    for (std::size_t i = 0; i < CanFishObj.size(); ++i) {
        const int kind = gm->emplCanFish[e][i];
        SetActive(CanFishObj[i], kind != 0);
        if (kind != 0 && CanFishImage[i] != nullptr) {
            CanFishImage[i]->sprite = gm->fishSprite[static_cast<std::size_t>(kind)];
        }
    }
    const int level = gm->emplLevel[e];
    if (level == 0) {
        SetActive(OpenBoxObj, false);
        SetActive(LockBoxObj, true);
        if (EmplImage != nullptr) EmplImage->color = {0.0f, 0.0f, 0.0f, 0.7f};
        SetText(EmplLevelText, "");
        ShowOffer(GetIceBtn, PriceIceText, gm->emplPriceIce[e]);
        ShowOffer(GetDiaBtn, PriceDiaText, gm->emplPriceDia[e]);
        ShowOffer(GetFishBtn, PriceFishText, gm->emplPriceFish[e]);
        return;
    }
    ShowHired(gm->emplRate[e], level);
}

void EmplBox2::ShowHired(int grade, int level) {
    const GameManager* gm = GameManager::Instance();
    const auto g = static_cast<std::size_t>(grade);
    const auto L = static_cast<std::size_t>(level);
    SetActive(OpenBoxObj, true);
    SetActive(LockBoxObj, false);
    if (EmplImage != nullptr) EmplImage->color = engine::Color::White();
    SetText(EmplLevelText, "Level " + std::to_string(level));
    SetText(EmplSpeedText, fmt::format("{:.1f}s", gm->emplSpeed[g][L]));
    SetText(EmplBoxSizeText, std::to_string(gm->emplBoxSize[g][L]));
    SetText(EmplBaitCntText, std::to_string(gm->emplBaitCntMax[g][L]));
    for (std::size_t i = 0; i < EmplFishPerText.size(); ++i) {
        const int v = gm->emplFishPer[L][g][i];
        SetActive(EmplFishPerObj[i], v >= 1);
        SetText(EmplFishPerText[i], fmt::format("{}.{:02}%", v / 100, v % 100));
    }

    if (level > kMaxLevel - 1) {
        if (LevelUpButton != nullptr) LevelUpButton->interactable = false;
        SetActive(LevelUpPriceObj1, false);
        SetActive(LevelUpPriceObj2, false);
        SetActive(LevelUpPriceObj3, false);
        SetText(LevelUpText, "Max");
        SetText(LevelUpPriceText1, "");
        SetText(LevelUpPriceText2, "");
        SetText(LevelUpPriceText3, "");
        return;
    }
    const int p1 = gm->emplLevelPrice1[g][L];
    const int p2 = gm->emplLevelPrice2[g][L];
    const int p3 = gm->emplLevelPrice3[g][L];
    SetActive(LevelUpPriceObj1, p1 != 0);
    sts1 = gm->gold >= p1;
    SetActive(LevelUpPriceObj2, p2 != 0);
    sts2 = gm->ice >= p2;
    if (emplNum >= kFishPriceFrom) {
        SetActive(LevelUpPriceObj3, p3 != 0);
        sts3 = gm->fish[static_cast<std::size_t>(emplNum)] >= p3;
    } else {
        SetActive(LevelUpPriceObj3, false);
        sts3 = true;
    }
    SetActive(GoodsObj1, p1 != 0);
    SetActive(GoodsObj2, p2 != 0 || (emplNum >= kFishPriceFrom && p3 != 0));
    if (LevelUpButton != nullptr) LevelUpButton->interactable = sts1 && sts2 && sts3;
    SetText(LevelUpPriceText1, std::to_string(p1));
    SetText(LevelUpPriceText2, std::to_string(p2));
    SetText(LevelUpPriceText3, std::to_string(p3));
}

void EmplBox2::GetEmplIce() {
    GameManager* gm = GameManager::Instance();
    if (!gm->toturialEnd && gm->tutorial != 8) return;
    const bool hired = Hire(gm->ice, gm->emplPriceIce[static_cast<std::size_t>(emplNum)]);
    if (hired && gm->tutorial == 8) {
        gm->tutorial = 9;
        if (PopupManager* popups = PopupManager::Instance()) popups->ClickEmplMenu();
    }
}

void EmplBox2::GetEmplDia() {
    GameManager* gm = GameManager::Instance();
    if (!gm->toturialEnd) return;
    Hire(gm->dia, gm->emplPriceDia[static_cast<std::size_t>(emplNum)]);
}

void EmplBox2::GetEmplFish() {
    GameManager* gm = GameManager::Instance();
    if (!gm->toturialEnd) return;
    Hire(gm->rainbowFish, gm->emplPriceFish[static_cast<std::size_t>(emplNum)]);
}

bool EmplBox2::Hire(int& currency, int price) {
    GameManager* gm = GameManager::Instance();
    // A second tap before the row turns to its hired face must not charge again or undo levels.
    if (gm->emplLevel[static_cast<std::size_t>(emplNum)] != 0) return false;
    if (currency < price) {
        ShowMessage(messages::kShortage);
        return false;
    }
    PlayRewardCue();
    currency -= price;
    gm->emplLevel[static_cast<std::size_t>(emplNum)] = 1;
    if (emplMenu != nullptr && emplMenu->RewardEmplPopupObj != nullptr) {
        emplMenu->RewardEmplPopupObj->SetActive(true);
    }
    if (emplMenu != nullptr && emplMenu->rewardEmplPopup != nullptr) {
        emplMenu->rewardEmplPopup->InitPopup(emplNum);
    }
    return true;
}

void EmplBox2::EmplLevelUp() {
    GameManager* gm = GameManager::Instance();
    if (!gm->toturialEnd) return;
    const auto e = static_cast<std::size_t>(emplNum);
    const int level = gm->emplLevel[e];
    // The price tables end at the top level; a call past it (the button is greyed there) would
    // read beyond them.
    if (level < 1 || level >= kMaxLevel) return;
    if (!sts1 || !sts2 || !sts3) {
        ShowMessage(messages::kShortage);
        return;
    }
    PlayRewardCue();
    const auto g = static_cast<std::size_t>(gm->emplRate[e]);
    const auto L = static_cast<std::size_t>(level);
    gm->gold -= gm->emplLevelPrice1[g][L];
    gm->ice -= gm->emplLevelPrice2[g][L];
    if (emplNum >= kFishPriceFrom) {
        const int p3 = gm->emplLevelPrice3[g][L];
        if (gm->fish[e] >= p3) gm->TakeStoredFish(emplNum, p3);
    }
    gm->emplLevel[e] += 1;
}

}  // namespace icefish
