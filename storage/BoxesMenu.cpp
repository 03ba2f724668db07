/*
 * Runs the storage menu: it shows the selected box as locked, empty or full, and sells, opens or
 * enlarges boxes. Everything turns on `selectBoxNum`, where a number outside 1 to `kBoxCount`
 * means no selection. The update redraws the panels from the game's state, so the actions change
 * only that state and leave the display to it. The opening and upgrade actions make their checks
 * before they charge, so a refusal costs nothing.
 */
#include "storage/BoxesMenu.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

#include "audio/SoundManager.h"
#include "core/GameLimits.h"
#include "core/GameManager.h"
#include "core/MessageBox.h"
#include "core/Saturating.h"
#include "core/SceneRefs.h"
#include "effects/GoodsBurst.h"
#include "engine/Scene.h"

namespace icefish {
namespace {

bool IsBox(int box) {
    return box >= 1 && box <= kBoxCount;
}

}  // namespace

void BoxesMenu::Update() {
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr) return;
    SetText(UpgradePriceText, fmt::format("{}", gm->boxUpgradePrice));
    // Widened before adding 1, so a capacity at the top of the int range does not overflow.
    SetText(UpgradePerText, fmt::format("{} > {}", gm->boxFishMaxCnt,
                                        static_cast<std::int64_t>(gm->boxFishMaxCnt) + 1));

    const int s = selectBoxNum;
    if (!IsBox(s)) {
        SetActive(OpenBox, false);
        SetActive(SellBox, false);
        return;
    }
    const auto box = At(s);
    if (!gm->boxFishSts[box]) {
        SetActive(OpenBox, true);
        SetActive(SellBox, false);
        // Opening a box through an ad sets this flag, and the button is gone from then on.
        SetActive(AdsOpenBtn, !gm->boxOpenAdsSts);
        SetText(BoxOpenDiaText, fmt::format("{}", gm->boxOpenPrice[box]));
        return;
    }
    const int kind = gm->boxFishNum[box];
    const int count = gm->boxFishCnt[box];
    SetActive(OpenBox, false);
    // An open box without fish has nothing to open or sell, so both panels are hidden.
    if (kind == 0 || count <= 0) {
        SetActive(SellBox, false);
        return;
    }
    SetActive(SellBox, true);
    if (FishImage != nullptr) FishImage->sprite = gm->fishSprite[At(kind)];
    SetText(FishCntText, fmt::format("x{}", count));
    // Multiplied in 64 bits, as a large box can pass the int range: 50000 fish at 50000 each make
    // 2500000000.
    SetText(PriceCntText,
            fmt::format("{}", static_cast<std::int64_t>(count) * gm->fishInfo[At(kind)][1]));
    if (GoodsImage != nullptr) {
        GoodsImage->sprite = GoodsSprite[kind >= kFirstRainbowKind ? 1 : 0];
    }
}

void BoxesMenu::SellFish() {
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr) return;
    const int s = selectBoxNum;
    // Before the tutorial is over, a sale goes through only at step 3 and only for box 1.
    if (!gm->toturialEnd && !(gm->tutorial == 3 && s == 1)) return;
    if (gm->tutorial == 3) gm->tutorial = 4;
    if (!IsBox(s)) return;
    const auto box = At(s);
    if (gm->boxFishCnt[box] <= 0) return;
    if (gm->boxFishNum[box] == 0) return;

    if (SoundManager* sound = SoundManager::Instance()) sound->EffSell();
    // A box of any size the capacity allows pays its full price.
    const int kind = gm->boxFishNum[box];
    const int sold = gm->SellBoxFish(s, gm->boxFishCnt[box]);
    if (kind >= kFirstRainbowKind) {
        GetRainbowEff(sold);
    } else {
        GetGoldEff(sold);
    }
    // Drops the selection, so the next update hides both panels.
    selectBoxNum = 0;
}

// Returns the selected box if it may be opened now, else 0. It can show a message, so it belongs
// in a response to a tap and not in the update.
int BoxesMenu::OpenableSelection() const {
    GameManager* gm = GameManager::Instance();
    const int s = selectBoxNum;
    // The opening buttons show only for a locked box; with nothing (or an open box) selected
    // there is nothing to open and nothing to charge.
    if (!IsBox(s) || gm->boxFishSts[At(s)]) return 0;
    // Boxes open in order: box 3 is refused while box 2 is locked. Box 1 depends on entry 0 of the
    // same list.
    if (!gm->boxFishSts[At(s - 1)]) {
        ShowMessage(messages::kPreviousBox);
        return 0;
    }
    return s;
}

// Also covers a missing game manager, so callers must ask this before they use the pointer they
// fetched.
bool BoxesMenu::MayChangeBoxes() {
    const GameManager* gm = GameManager::Instance();
    return gm != nullptr && gm->toturialEnd;
}

void BoxesMenu::BoxOpen() {
    GameManager* gm = GameManager::Instance();
    if (!MayChangeBoxes()) return;
    const int s = OpenableSelection();
    if (s == 0) return;
    if (!CanPayOpen()) {
        ShowMessage(messages::kShortage);
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->EffReward();
    // The price is widened before it is negated and goes through `AddWithin` with the range of
    // `dia`.
    AddWithin(gm->dia, -std::int64_t{gm->boxOpenPrice[At(s)]}, SaveRangeOf::dia);
    gm->boxFishSts[At(s)] = true;
}

// Follows the same gates as the paid opening, but takes no gems and so makes no check of the
// balance.
void BoxesMenu::BoxOpenAds() {
    GameManager* gm = GameManager::Instance();
    if (!MayChangeBoxes()) return;
    const int s = OpenableSelection();
    if (s == 0) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->EffReward();
    gm->boxOpenAdsSts = true;
    gm->boxFishSts[At(s)] = true;
}

void BoxesMenu::BoxUpgrade() {
    GameManager* gm = GameManager::Instance();
    if (!MayChangeBoxes()) return;
    if (!CanPayUpgrade()) {
        ShowMessage(messages::kShortage);
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->EffReward();
    // The charge comes before the price rises below; the other way round, the player would pay the
    // next upgrade's price.
    AddWithin(gm->dia, -std::int64_t{gm->boxUpgradePrice}, SaveRangeOf::dia);
    AddWithin(gm->boxFishMaxCnt, 1, SaveRangeOf::boxFishMaxCnt);
    AddWithin(gm->boxUpgradePrice, kUpgradePriceStep, SaveRangeOf::boxUpgradePrice);
    // From this cap on, further upgrades cost the same.
    if (gm->boxUpgradePrice > kMaxUpgradePrice) gm->boxUpgradePrice = kMaxUpgradePrice;
}

bool BoxesMenu::CanPayOpen() const {
    const GameManager& gm = *GameManager::Instance();
    const int s = selectBoxNum;
    // With no box selected there is no price to miss, so the answer is true; a caller that opens a
    // box must check the selection itself.
    return !IsBox(s) || gm.dia >= gm.boxOpenPrice[At(s)];
}

bool BoxesMenu::CanPayUpgrade() const {
    const GameManager& gm = *GameManager::Instance();
    return gm.dia >= gm.boxUpgradePrice;
}

// A box sale lets its icons go a little further apart than a reward's.
void BoxesMenu::GetGoldEff(int cnt) {
    // The burst starts at the sell panel; without one it is skipped, and the sale, made before
    // this call, stands.
    if (SellBox == nullptr) return;
    GoodsBurst(GoldPrefab, SellBox->transform().position(), GetTargetTran[0], cnt, kIconStagger);
}

void BoxesMenu::GetRainbowEff(int cnt) {
    if (SellBox == nullptr) return;
    // Target 1 is the rainbow one and target 0 the gold one, the same order as in `GoodsSprite`.
    GoodsBurst(RainbowPrefab, SellBox->transform().position(), GetTargetTran[1], cnt, kIconStagger);
}

}  // namespace icefish
