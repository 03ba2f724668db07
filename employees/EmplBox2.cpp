/*
 * Draws one employee's row every frame and carries out its hire and level-up taps. Update picks
 * the locked face with its offers or the hired face with its figures, by whether the level in
 * GameManager is 0. A tap passes the tutorial gate, then the price check, and only then changes
 * GameManager. The taps don't redraw the row: the next Update shows the result.
 */
#include "employees/EmplBox2.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/MessageBox.h"
#include "core/Saturating.h"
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
    // A price of 0 hides the button and leaves its text as it was.
    SetActive(button, price >= 1);
    if (price >= 1) SetText(priceText, std::to_string(price));
}

// The player's stock of a hire currency, to read or to charge.
template <typename Manager>
auto& Purse(Manager& gm, EmplBox2::HirePay pay) {
    // Manager is deduced with its constness: a const GameManager gives a reference to read, as in
    // CanPayHire, and a mutable one gives the stock itself to charge, as in Hire.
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
    // Indexed by employee number. Callers pass the same `pay` here and to Purse, so price and
    // stock are in one currency.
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
    ShowFace(*gm, emplNum);
    // Level 0 stands for not hired; Hire sets it to 1.
    const int level = gm->emplLevel[e];
    if (level == 0) {
        SetActive(OpenBoxObj, false);
        SetActive(LockBoxObj, true);
        // Darkens the picture to a silhouette; ShowHired has to set it back to white.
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
    SetActive(OpenBoxObj, true);
    SetActive(LockBoxObj, false);
    if (EmplImage != nullptr) EmplImage->color = engine::Color::White();
    SetText(EmplLevelText, "Level " + std::to_string(level));
    ShowFigures(*gm, grade, level);
    // Also sets the flags that EmplLevelUp tests through CanPayLevelUp, so this has to run while
    // the row is shown as hired.
    ShowLevelUp(*gm, emplNum);
}

bool EmplBox2::MayHire(HirePay pay) {
    const GameManager& gm = *GameManager::Instance();
    // Before the tutorial's end at step 8, Ice passes while Dia and RainbowFish are refused; at
    // step 9 all three are refused until toturialEnd is set.
    return gm.toturialEnd || (pay == HirePay::Ice && gm.tutorial == 8);
}

bool EmplBox2::MayLevelUp() {
    return GameManager::Instance()->toturialEnd;
}

void EmplBox2::GetEmplIce() {
    GameManager* gm = GameManager::Instance();
    if (!MayHire(HirePay::Ice)) return;
    const bool hired = Hire(HirePay::Ice);
    // The step moves on only after a hire that went through. A shortage leaves it at 8, so the ice
    // offer can be tried again.
    if (hired && gm->tutorial == 8) {
        gm->tutorial = 9;
        if (PopupManager* popups = PopupManager::Instance()) popups->ClickEmplMenu();
    }
}

void EmplBox2::GetEmplDia() {
    if (!MayHire(HirePay::Dia)) return;
    Hire(HirePay::Dia);
}

void EmplBox2::GetEmplFish() {
    if (!MayHire(HirePay::RainbowFish)) return;
    Hire(HirePay::RainbowFish);
}

bool EmplBox2::CanPayHire(HirePay pay) const {
    const GameManager& gm = *GameManager::Instance();
    // A stock equal to the price is enough.
    return Purse(gm, pay) >= HirePrices(gm, pay)[static_cast<std::size_t>(emplNum)];
}

bool EmplBox2::Hire(HirePay pay) {
    GameManager* gm = GameManager::Instance();
    // A second tap before the row turns to its hired face must not charge again or undo levels.
    if (gm->emplLevel[static_cast<std::size_t>(emplNum)] != 0) return false;
    // Nothing has been changed yet, so a shortage leaves both the stock and the level as they
    // were.
    if (!CanPayHire(pay)) {
        ShowMessage(messages::kShortage);
        return false;
    }
    PlayRewardCue();
    // The three hire currencies share one range.
    AddWithin(Purse(*gm, pay),
              -std::int64_t{HirePrices(*gm, pay)[static_cast<std::size_t>(emplNum)]},
              SaveRangeOf::ice);
    // This turns the row to its hired face at the next Update and makes the check at the top
    // refuse another hire.
    gm->emplLevel[static_cast<std::size_t>(emplNum)] = 1;
    // The popup object and its script are tested separately; the hire stands even if either is not
    // set.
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
    if (!MayLevelUp()) return;
    // Past the top level the button is greyed and there is nothing to pay.
    if (!gm->CanLevelUpEmpl(emplNum)) return;
    // Reads the flags from the last ShowLevelUp. That call leaves them untouched at the top level,
    // so the level is tested first.
    if (!CanPayLevelUp()) {
        ShowMessage(messages::kShortage);
        return;
    }
    PlayRewardCue();
    gm->LevelUpEmpl(emplNum);
}

}  // namespace icefish
