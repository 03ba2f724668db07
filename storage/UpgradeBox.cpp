/*
 * Shows and sells the levels of the three fishing upgrades, with boxNum choosing which GameManager
 * level a row works on. Update redraws the texts, prices and button state from that level, while
 * Upgrade checks HasNextLevel, then CanPay, before it takes gold and ice and raises the level. The
 * price tables are indexed by the current level and shared by the rows, so a price belongs to the
 * step from that level to the next.
 */
#include "storage/UpgradeBox.h"

#include <fmt/format.h>

#include <utility>

#include "audio/SoundManager.h"
#include "core/GameLimits.h"
#include "core/GameManager.h"
#include "core/MessageBox.h"
#include "core/Saturating.h"
#include "core/SceneRefs.h"

namespace icefish {
namespace {

bool InTables(int level) {
    return level >= 0 && level <= kMaxLevel;
}

}  // namespace

const int* UpgradeBox::Level(const GameManager& gm) const {
    switch (boxNum) {
        case 0:
            return &gm.fishingBaitLevel;
        case 1:
            return &gm.fishingDoubleLevel;
        case 2:
            return &gm.fishingRainbowLevel;
        default:
            return nullptr;
    }
}

int* UpgradeBox::Level(GameManager& gm) const {
    // The lookup is written once, in the const overload; casting const away is allowed here
    // because gm came in non-const.
    return const_cast<int*>(Level(std::as_const(gm)));
}

std::string UpgradeBox::EffectText(const GameManager& gm, int level) const {
    if (!InTables(level)) return "";
    if (boxNum == 0) return fmt::format("{}s", gm.readyFishingTime[At(level)]);
    const int v = boxNum == 1 ? gm.doubleGetPer[At(level)] : gm.rainbowFishGetPer[At(level)];
    // The value is in hundredths of a percent, and {:02} keeps the leading zero: 1205 shows as
    // 12.05%, not 12.5%.
    return fmt::format("{}.{:02}%", v / 100, v % 100);
}

void UpgradeBox::Update() {
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr) return;
    const int* level = Level(*gm);
    if (level == nullptr || !InTables(*level)) return;
    const int L = *level;
    SetText(PerText, EffectText(*gm, L));
    SetText(LevelText, fmt::format("Lv. {}", L));
    if (L < kMaxLevel) {
        SetText(NextPerText, EffectText(*gm, L + 1));
        if (UpButton != nullptr) UpButton->interactable = true;
        const int gold = gm->fishingLevelUpGold[At(L)];
        const int ice = gm->fishingLevelUpIce[At(L)];
        SetActive(GetGoldBtn, gold > 0);
        if (gold > 0) SetText(GoldPriceText, fmt::format("{}", gold));
        SetActive(GetIceBtn, ice > 0);
        if (ice > 0) SetText(IcePriceText, fmt::format("{}", ice));
    } else {
        SetText(NextPerText, "MAX");
        SetActive(GetGoldBtn, false);
        SetActive(GetIceBtn, false);
        if (UpButton != nullptr) UpButton->interactable = false;
    }
}

bool UpgradeBox::HasNextLevel() const {
    const GameManager* gm = GameManager::Instance();
    if (gm == nullptr) return false;
    const int* level = Level(*gm);
    // Strictly below the top, so that CanPay and Upgrade can index the price tables without a
    // range check of their own.
    return level != nullptr && *level >= 0 && *level < kMaxLevel;
}

bool UpgradeBox::CanPay() const {
    if (!HasNextLevel()) return false;
    // HasNextLevel has already ruled out a null GameManager and an unknown row, so both
    // dereferences hold.
    const GameManager& gm = *GameManager::Instance();
    const int level = *Level(gm);
    return gm.gold >= gm.fishingLevelUpGold[At(level)] && gm.ice >= gm.fishingLevelUpIce[At(level)];
}

void UpgradeBox::Upgrade() {
    GameManager* gm = GameManager::Instance();
    // The button stops taking taps at the top level; a call that still gets here must not push
    // the level past the end of the tables every fishing cycle reads.
    if (!HasNextLevel()) return;
    int* level = Level(*gm);
    const int gold = gm->fishingLevelUpGold[At(*level)];
    const int ice = gm->fishingLevelUpIce[At(*level)];
    if (CanPay()) {
        if (SoundManager* sound = SoundManager::Instance()) sound->EffReward();
        // CanPay has just compared both balances with these same prices, so neither subtraction
        // goes below zero.
        gm->gold -= gold;
        AddWithin(gm->ice, -ice, SaveRangeOf::ice);
        // The three fishing levels share one range.
        AddWithin(*level, 1, SaveRangeOf::fishingRainbowLevel);
    } else {
        ShowMessage(messages::kShortage);
    }
}

}  // namespace icefish
