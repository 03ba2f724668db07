/*
 * Draws the guest of one counter place each frame and works out from the current stock whether a
 * tap can serve it. OrderManager sets guestNum and i while the place is waiting; Update then picks
 * the picture and the layout, and SetGuest or SetGuestAll fills the order flags and the reward
 * texts from GameManager. ClickGuest decides by those two flags, so they are as fresh as the last
 * Update. The selling itself is left to OrderManager.
 */
#include "orders/Guest.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "core/GameManager.h"
#include "core/GameStates.h"
#include "core/SceneRefs.h"
#include "orders/OrderManager.h"

namespace icefish {
namespace {

// The gold shown on the counter; a counted-up order beyond what an int holds shows the most.
int AddGold(int shown, std::int64_t count, int price) {
    // count is 64 bits wide, so the product with price is too and can't overflow before the sum is
    // cut to INT_MAX.
    const std::int64_t sum = std::int64_t{shown} + count * price;
    return static_cast<int>(std::min<std::int64_t>(sum, INT_MAX));
}

}  // namespace

void Guest::Update() {
    if (GuestImage != nullptr && guestNum >= 0 &&
        static_cast<std::size_t>(guestNum) < GuestSprite.size()) {
        GuestImage->sprite = GuestSprite[static_cast<std::size_t>(guestNum)];
    }
    // This guest has no fish order, so the order flags aren't refreshed here and keep what an
    // earlier guest left in them.
    if (guestNum == kBonusGuest) {
        SetActive(AdsFish, true);
        SetActive(AdsBoxObj, true);
        SetActive(AllFish, false);
        SetActive(OrderFish1, false);
        SetActive(OrderFish2, false);
        SetActive(RewardGoldObj, false);
        SetActive(RewardIceObj, false);
        return;
    }
    SetActive(RewardGoldObj, true);
    SetActive(RewardIceObj, true);
    SetActive(AdsBoxObj, false);
    if (guestNum == kWholeStockGuest) {
        SetGuestAll();
    } else {
        SetGuest();
    }
}

void Guest::SetGuest() {
    const GameManager* gm = GameManager::Instance();
    const auto s = static_cast<std::size_t>(i);
    SetActive(AdsFish, false);
    SetActive(AllFish, false);
    // SetLine adds to tempGold, so it must be zero before the first line. With 2 fish at 30 and 1
    // at 50, the two calls take it from 0 to 60 to 110.
    tempGold = 0;
    orderSts1 = SetLine(OrderFish1, OrderFishImage1, OrderFishCntText1, gm->guestWantFishNum1[s],
                        gm->guestWantFishCnt1[s]);
    orderSts2 = SetLine(OrderFish2, OrderFishImage2, OrderFishCntText2, gm->guestWantFishNum2[s],
                        gm->guestWantFishCnt2[s]);
    tempIce = 1;
    SetText(RewardGoldText, std::to_string(tempGold));
    SetText(RewardIceText, std::to_string(tempIce));
}

// Draws one order line and says whether the stock covers it.
bool Guest::SetLine(engine::GameObject* line, engine::SpriteRenderer* image, engine::Text* count,
                    int kind, int wanted) {
    // An unused line counts as covered, so an order with one line depends on that line alone.
    if (wanted <= 0) {
        SetActive(line, false);
        return true;
    }
    const GameManager* gm = GameManager::Instance();
    const auto k = static_cast<std::size_t>(kind);
    SetActive(line, true);
    if (image != nullptr) image->sprite = gm->fishSprite[k];
    SetText(count, "x" + std::to_string(wanted));
    tempGold = AddGold(tempGold, wanted, gm->fishInfo[k][1]);
    const bool covered = gm->fish[k] >= wanted;
    if (count != nullptr) count->color = TextColor[covered ? 1 : 0];
    return covered;
}

void Guest::SetGuestAll() {
    const GameManager* gm = GameManager::Instance();
    const auto k = static_cast<std::size_t>(gm->guestWantFishNum1[static_cast<std::size_t>(i)]);
    SetActive(AdsFish, false);
    SetActive(AllFish, true);
    SetActive(OrderFish1, false);
    SetActive(OrderFish2, false);
    tempGold = 0;
    // One fish in stock is enough for this buyer. Both flags get the same answer because
    // ClickGuest asks for both.
    orderSts1 = orderSts2 = gm->fish[k] > 0;
    if (AllFishImage != nullptr) AllFishImage->sprite = gm->fishSprite[k];
    tempGold = AddGold(0, gm->fish[k], gm->fishInfo[k][1]);
    tempIce = 1;
    SetText(RewardGoldText, std::to_string(tempGold));
    SetText(RewardIceText, std::to_string(tempIce));
}

void Guest::ClickGuest() {
    const GameManager* gm = GameManager::Instance();
    if (!gm->toturialEnd && gm->tutorial != 4) return;
    if (orderManager == nullptr) return;
    // Comes before the flags are read, since they say nothing about this guest.
    if (guestNum == kBonusGuest) {
        orderManager->OpenAdsPopup(i);
        return;
    }
    if (orderSts1 && orderSts2) {
        orderManager->SellFish(i, guestNum);
    } else {
        orderManager->OpenCancelPopup(i);
    }
}

}  // namespace icefish
