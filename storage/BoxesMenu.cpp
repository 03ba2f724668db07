#include "storage/BoxesMenu.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/GameManager.h"
#include "core/SceneRefs.h"
#include "engine/Scene.h"
#include "fishing/MoveGoods.h"
#include "ui/MessageBox.h"
#include "ui/SoundManager.h"

namespace icefish {
namespace {

// Counters that a damaged save may have left near the top of their range stop there instead of
// wrapping round to a negative amount.
void AddClamped(int& counter, std::int64_t amount) {
    counter = static_cast<int>(std::min<std::int64_t>(counter + amount, INT_MAX));
}

bool IsBox(int box) {
    return box >= 1 && box <= BoxesMenu::kBoxCount;
}

std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

}  // namespace

void BoxesMenu::Update() {
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr) return;
    SetText(UpgradePriceText, fmt::format("{}", gm->boxUpgradePrice));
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
        SetActive(AdsOpenBtn, !gm->boxOpenAdsSts);
        SetText(BoxOpenDiaText, fmt::format("{}", gm->boxOpenPrice[box]));
        return;
    }
    const int kind = gm->boxFishNum[box];
    const int count = gm->boxFishCnt[box];
    SetActive(OpenBox, false);
    if (kind == 0 || count <= 0) {
        SetActive(SellBox, false);
        return;
    }
    SetActive(SellBox, true);
    if (FishImage != nullptr) FishImage->sprite = gm->fishSprite[At(kind)];
    SetText(FishCntText, fmt::format("x{}", count));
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
    if (!gm->toturialEnd && !(gm->tutorial == 3 && s == 1)) return;
    if (gm->tutorial == 3) gm->tutorial = 4;
    if (!IsBox(s)) return;
    const auto box = At(s);
    if (gm->boxFishCnt[box] <= 0) return;
    if (gm->boxFishNum[box] == 0) return;

    if (SoundManager* sound = SoundManager::Instance()) sound->EffSell();
    const int kind = gm->boxFishNum[box];
    const int count = gm->boxFishCnt[box];
    // A box of any size the capacity allows pays its full price.
    const std::int64_t value = static_cast<std::int64_t>(count) * gm->fishInfo[At(kind)][1];
    if (kind >= kFirstRainbowKind) {
        AddClamped(gm->rainbowFish, value);
        GetRainbowEff(count);
    } else {
        gm->gold += static_cast<long>(value);
        GetGoldEff(count);
    }
    AddClamped(gm->sellFishDogamCnt[At(kind)], count);
    // The stock never goes below what is left, even if something took fish without a box.
    gm->fish[At(kind)] = std::max(gm->fish[At(kind)] - count, 0);
    gm->boxFishCnt[box] = 0;
    gm->boxFishNum[box] = 0;
    selectBoxNum = 0;
}

int BoxesMenu::OpenableSelection() const {
    GameManager* gm = GameManager::Instance();
    const int s = selectBoxNum;
    // The opening buttons show only for a locked box; with nothing (or an open box) selected
    // there is nothing to open and nothing to charge.
    if (!IsBox(s) || gm->boxFishSts[At(s)]) return 0;
    if (!gm->boxFishSts[At(s - 1)]) {
        ShowMessage(messages::kPreviousBox);
        return 0;
    }
    return s;
}

void BoxesMenu::BoxOpen() {
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr || !gm->toturialEnd) return;
    const int s = OpenableSelection();
    if (s == 0) return;
    const int price = gm->boxOpenPrice[At(s)];
    if (gm->dia < price) {
        ShowMessage(messages::kShortage);
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->EffReward();
    gm->dia -= price;
    gm->boxFishSts[At(s)] = true;
}

void BoxesMenu::BoxOpenAds() {
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr || !gm->toturialEnd) return;
    const int s = OpenableSelection();
    if (s == 0) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->EffReward();
    gm->boxOpenAdsSts = true;
    gm->boxFishSts[At(s)] = true;
}

void BoxesMenu::BoxUpgrade() {
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr || !gm->toturialEnd) return;
    if (gm->dia < gm->boxUpgradePrice) {
        ShowMessage(messages::kShortage);
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->EffReward();
    gm->dia -= gm->boxUpgradePrice;
    gm->boxFishMaxCnt += 1;
    gm->boxUpgradePrice += kUpgradePriceStep;
    if (gm->boxUpgradePrice > kMaxUpgradePrice) gm->boxUpgradePrice = kMaxUpgradePrice;
}

void BoxesMenu::GetGoldEff(int cnt) {
    SpawnGoods(GoldPrefab, GetTargetTran[0], cnt);
}

void BoxesMenu::GetRainbowEff(int cnt) {
    SpawnGoods(RainbowPrefab, GetTargetTran[1], cnt);
}

void BoxesMenu::SpawnGoods(engine::GameObject* prefab, engine::Vector2 target, int cnt) {
    if (prefab == nullptr || SellBox == nullptr) return;
    const engine::Vector3 from = SellBox->transform().position();
    for (int i = 0; i < std::min(cnt, kMaxIcons); ++i) {
        engine::GameObject& copy = scene().Instantiate(*prefab, prefab->parent());
        copy.SetActive(true);
        copy.transform().SetPosition({from.x, from.y, 0.0f});
        if (MoveGoods* goods = copy.GetComponent<MoveGoods>()) {
            goods->GetTargetTran = target;
            goods->delay = static_cast<float>(i) * kIconStagger;
        }
    }
}

}  // namespace icefish
