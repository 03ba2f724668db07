#include "employees/EmplBox2.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/MessageBox.h"
#include "core/SceneRefs.h"
#include "employees/EmplLevelUpView.h"
#include "employees/EmplMenu.h"
#include "employees/RewardEmplPopup.h"
#include "ui/PopupManager.h"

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

// The player's stock of a hire currency, to read or to charge.
template <typename Manager>
auto& Purse(Manager& gm, EmplBox2::HirePay pay) {
    switch (pay) {
        case EmplBox2::HirePay::Ice:
            return gm.ice;
        case EmplBox2::HirePay::Dia:
            return gm.dia;
        default:
            return gm.rainbowFish;
    }
}

// What each employee costs to hire in a currency.
const auto& HirePrices(const GameManager& gm, EmplBox2::HirePay pay) {
    switch (pay) {
        case EmplBox2::HirePay::Ice:
            return gm.emplPriceIce;
        case EmplBox2::HirePay::Dia:
            return gm.emplPriceDia;
        default:
            return gm.emplPriceFish;
    }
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

    const EmplLevelUpView view{{LevelUpPriceObj1, LevelUpPriceObj2, LevelUpPriceObj3},
                               {LevelUpPriceText1, LevelUpPriceText2, LevelUpPriceText3},
                               GoodsObj1,
                               GoodsObj2,
                               LevelUpButton,
                               LevelUpText};
    view.Show(*gm, emplNum, sts1, sts2, sts3);
}

void EmplBox2::GetEmplIce() {
    GameManager* gm = GameManager::Instance();
    if (!gm->toturialEnd && gm->tutorial != 8) return;
    const bool hired = Hire(HirePay::Ice);
    if (hired && gm->tutorial == 8) {
        gm->tutorial = 9;
        if (PopupManager* popups = PopupManager::Instance()) popups->ClickEmplMenu();
    }
}

void EmplBox2::GetEmplDia() {
    GameManager* gm = GameManager::Instance();
    if (!gm->toturialEnd) return;
    Hire(HirePay::Dia);
}

void EmplBox2::GetEmplFish() {
    GameManager* gm = GameManager::Instance();
    if (!gm->toturialEnd) return;
    Hire(HirePay::RainbowFish);
}

bool EmplBox2::CanPayHire(HirePay pay) const {
    const GameManager& gm = *GameManager::Instance();
    return Purse(gm, pay) >= HirePrices(gm, pay)[static_cast<std::size_t>(emplNum)];
}

bool EmplBox2::Hire(HirePay pay) {
    GameManager* gm = GameManager::Instance();
    // A second tap before the row turns to its hired face must not charge again or undo levels.
    if (gm->emplLevel[static_cast<std::size_t>(emplNum)] != 0) return false;
    if (!CanPayHire(pay)) {
        ShowMessage(messages::kShortage);
        return false;
    }
    PlayRewardCue();
    Purse(*gm, pay) -= HirePrices(*gm, pay)[static_cast<std::size_t>(emplNum)];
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
    // Past the top level the button is greyed and there is nothing to pay.
    if (!gm->CanLevelUpEmpl(emplNum)) return;
    if (!sts1 || !sts2 || !sts3) {
        ShowMessage(messages::kShortage);
        return;
    }
    PlayRewardCue();
    gm->LevelUpEmpl(emplNum);
}

}  // namespace icefish
