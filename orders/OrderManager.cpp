/*
 * Runs the three counter places as small state machines kept in GameManager: an empty place counts
 * up to an arrival, a waiting one holds a guest with an order, a served one turns empty on the
 * next pass, and a cancelled one counts down first. Update finds which tiers of fish have been
 * caught, then SetGuest advances each place and DrawOrder writes the order on arrival. Guest reads
 * that order and calls back into SellFish or the popups. orderCoolTime is used for counting in
 * both directions, so whatever empties a place must leave it at zero.
 */
#include "orders/OrderManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "audio/SoundManager.h"
#include "core/GameLimits.h"
#include "core/GameManager.h"
#include "core/GameStates.h"
#include "core/Saturating.h"
#include "core/SceneRefs.h"
#include "effects/GoodsBurst.h"
#include "engine/Scene.h"
#include "orders/Guest.h"

namespace icefish {
namespace {

bool AnyCaught(const GameManager& gm, int from, int to) {
    for (int k = from; k <= to; ++k) {
        if (gm.fishGetSts[static_cast<std::size_t>(k)]) return true;
    }
    return false;
}

// Minutes or seconds of a clock reading as two digits.
std::string TwoDigits(double part) {
    // The cast drops the fraction: 75.9 seconds read 01 : 15, and a countdown that ends a fraction
    // below zero still reads 00.
    const int m = static_cast<int>(part);
    return (m <= 9 ? "0" : "") + std::to_string(m);
}

}  // namespace

void OrderManager::Update() {
    GameManager* gm = GameManager::Instance();
    if (!gm->toturialEnd) {
        // The tutorial serves one place with its fixed first order.
        getSts1 = true;
        // With these two false a new arrival is guest type 1, whose tutorial order is written
        // without DrawKind. That matters because getSts1 is set here without looking at
        // fishGetSts.
        getSts2 = false;
        getSts3 = false;
        SetGuest(0);
        // Runs after SetGuest so that an order written in this same frame is checked too.
        KeepTutorialOrderServable();
        return;
    }
    getSts1 = AnyCaught(*gm, 1, 3);
    getSts2 = AnyCaught(*gm, 4, 8);
    getSts3 = AnyCaught(*gm, 9, 18);
    if (gm->holeOpenCnt > 0) {
        SetGuest(0);
        SetGuest(1);
        SetGuest(2);
    }
}

void OrderManager::SetGuest(int i) {
    GameManager* gm = GameManager::Instance();
    const auto s = static_cast<std::size_t>(i);
    switch (gm->orderSts[s]) {
        case kOrderEmpty: {
            SetActive(GuestObj[s], false);
            SetActive(RewardBox[s], false);
            SetActive(WaitObj[s], false);
            gm->orderCoolTime[s] += scene().time.deltaTime;
            if (gm->orderCoolTime[s] < kArrivalSeconds) return;
            int type = 1;
            if (getSts3) {
                type = scene().random.Range(1, 7);
            } else if (getSts2) {
                ran = scene().random.Range(1, 6);
                // Guest 5 asks only for tier 3, which hasn't been caught in this branch, so a 5
                // becomes the whole-stock buyer. Guests 3 and 4 can still come, with their tier 3
                // line left empty.
                type = ran == 5 ? kWholeStockGuest : ran;
            } else if (gm->toturialEnd) {
                ran = scene().random.Range(1, 3);
                // Likewise guest 2 asks only for tier 2, so a 2 stands for the whole-stock buyer
                // here.
                type = ran == 2 ? kWholeStockGuest : 1;
            }
            gm->ranGuest[s] = type;
            // The bonus guest replaces the type just drawn. Clearing adsGuestOn at once keeps the
            // places handled later in the same pass from getting one as well.
            if (gm->toturialEnd && gm->adsGuestOn) {
                gm->ranGuest[s] = kBonusGuest;
                gm->adsGuestOn = false;
                gm->adsGuestSpwn = true;
                gm->redDotSts[kNoticeStorage] = true;
            }
            gm->orderGuestNum[s] = gm->ranGuest[s];
            gm->orderSts[s] = kOrderWaiting;
            // Also prepares the next empty spell: the served state goes back to empty without
            // touching the clock.
            gm->orderCoolTime[s] = 0.0f;
            DrawOrder(i);
            break;
        }
        case kOrderWaiting:
            SetActive(GuestObj[s], true);
            SetActive(RewardBox[s], true);
            SetActive(WaitObj[s], false);
            if (Guests[s] != nullptr) {
                // Guest draws from these copies, so they are renewed on each pass. A new guest
                // appears one pass after its arrival, which leaves the objects hidden.
                Guests[s]->guestNum = gm->ranGuest[s];
                Guests[s]->i = i;
            }
            break;
        case kOrderServed:
            gm->orderSts[s] = kOrderEmpty;
            SetActive(WaitObj[s], false);
            break;
        case kOrderCancelled: {
            SetActive(GuestObj[s], false);
            SetActive(RewardBox[s], false);
            SetActive(WaitObj[s], true);
            gm->orderCoolTime[s] -= scene().time.deltaTime;
            const float t = gm->orderCoolTime[s];
            if (WaitTimeText[s] != nullptr) {
                WaitTimeText[s]->SetText(GetMinute(t) + " : " + GetSecond(t));
            }
            if (t <= 0.0f) {
                // The last step may end below zero, and the empty state counts up from whatever is
                // left here, so the clock starts again from 0.
                gm->orderCoolTime[s] = 0.0f;
                gm->orderSts[s] = kOrderEmpty;
            }
            break;
        }
        default:
            break;
    }
}

void OrderManager::DrawOrder(int i) {
    GameManager* gm = GameManager::Instance();
    const auto s = static_cast<std::size_t>(i);
    int& kind1 = gm->guestWantFishNum1[s];
    int& count1 = gm->guestWantFishCnt1[s];
    int& kind2 = gm->guestWantFishNum2[s];
    int& count2 = gm->guestWantFishCnt2[s];
    // A line drawn only when its tier has been caught; otherwise it asks for nothing.
    auto line = [&](int& kind, int& count, bool caught, int tier, const std::array<int, 11>& table,
                    int width) {
        kind = 0;
        count = 0;
        if (!caught) return;
        kind = DrawKind(tier);
        count = DrawCount(table, width);
    };
    switch (gm->ranGuest[s]) {
        case 1:
            if (gm->toturialEnd) {
                line(kind1, count1, getSts1, 1, gm->guest1WantFishRan1, 4);
                line(kind2, count2, getSts2, 2, gm->guest1WantFishRan2, 3);
            } else {
                kind1 = 1;
                count1 = 1;
                kind2 = 0;
                count2 = 0;
            }
            break;
        case 2:
            line(kind1, count1, getSts2, 2, gm->guest2WantFishRan2, 3);
            kind2 = count2 = 0;
            break;
        case 3:
            line(kind1, count1, getSts1, 1, gm->guest3WantFishRan1, 4);
            line(kind2, count2, getSts3, 3, gm->guest3WantFishRan3, 2);
            break;
        case 4:
            line(kind1, count1, getSts2, 2, gm->guest4WantFishRan2, 3);
            line(kind2, count2, getSts3, 3, gm->guest4WnatFishRan3, 2);
            break;
        case 5:
            line(kind1, count1, getSts3, 3, gm->guest5WantFishRan3, 2);
            kind2 = count2 = 0;
            break;
        case 6:
            // The whole-stock buyer names a kind only; its count is never read.
            kind1 = getSts1 ? DrawKind(1) : 0;
            kind2 = count2 = 0;
            break;
        default:
            break;
    }
}

int OrderManager::DrawKind(int tier) {
    // Tiers run from 1 to 3 and index 0 only fills the gap. The upper end is left out: tier 2
    // draws from 4 to 8, the same kinds Update tests for getSts2.
    static constexpr std::array<int, 4> kFrom{0, 1, 4, 9};
    static constexpr std::array<int, 4> kTo{0, 4, 9, 19};
    const GameManager* gm = GameManager::Instance();
    const auto t = static_cast<std::size_t>(tier);
    // Only kinds that have been stored may be asked for; the caller has checked one exists.
    int kind = 0;
    // Redraws until a caught kind comes up. With none caught in the tier this would never end,
    // hence the flags tested before the call.
    do {
        kind = scene().random.Range(kFrom[t], kTo[t]);
    } while (!gm->fishGetSts[static_cast<std::size_t>(kind)]);
    return kind;
}

int OrderManager::DrawCount(const std::array<int, 11>& table, int width) {
    const GameManager* gm = GameManager::Instance();
    // The table is indexed by the number of open holes, which must stay within 0 to 10. A base of
    // 5 with a width of 4 gives 5 to 8.
    const int base = table[static_cast<std::size_t>(gm->holeOpenCnt)];
    return scene().random.Range(base, base + width);
}

// The tutorial's guest asks for one Anchovy. If the player sold every stored Anchovy with the
// first box, nothing could ever serve that guest (fishing is closed until the tutorial ends),
// so the guest settles for a kind that is still in store.
void OrderManager::KeepTutorialOrderServable() {
    GameManager* gm = GameManager::Instance();
    if (gm->tutorial != 4 || gm->orderSts[0] != kOrderWaiting || gm->ranGuest[0] == kBonusGuest)
        return;
    const int wanted = gm->guestWantFishCnt1[0];
    if (wanted <= 0 || gm->fish[static_cast<std::size_t>(gm->guestWantFishNum1[0])] >= wanted) {
        return;
    }
    // Takes the lowest kind with enough stock and keeps the count. If no kind has enough, the
    // order stays as it was.
    for (int k = 1; k <= 18; ++k) {
        if (gm->fish[static_cast<std::size_t>(k)] >= wanted) {
            gm->guestWantFishNum1[0] = k;
            return;
        }
    }
}

void OrderManager::SellFish(int i, int guestNum) {
    GameManager* gm = GameManager::Instance();
    const auto s = static_cast<std::size_t>(i);
    if (guestNum != kWholeStockGuest) {
        for (int b = 1; b <= kBoxCount; ++b) {
            if (!gm->boxFishSts[static_cast<std::size_t>(b)]) continue;
            // Each box lowers the counts in place, so they are tested again for each box and a
            // filled line takes no more. An order of 5 with boxes holding 3 and 4 takes 3, then 2.
            if (gm->guestWantFishCnt1[s] > 0) SellFish1(i, b);
            if (gm->guestWantFishCnt2[s] > 0) SellFish2(i, b);
        }
        if (gm->tutorial == 4) gm->tutorial = 5;
        AddWithin(gm->userExp, 1, SaveRangeOf::userExp);
    } else {
        for (int b = 1; b <= kBoxCount; ++b) {
            if (gm->boxFishSts[static_cast<std::size_t>(b)]) SellFishAll(i, b);
        }
    }
    // SetGuest turns this into an empty place on its next pass, and kArrivalSeconds must then go
    // by before another guest comes.
    gm->orderSts[s] = kOrderServed;
    AddWithin(gm->ice, 1, SaveRangeOf::ice);
    GetGoldEff(i, 5);
    GetIceEff(i, 1);
    if (SoundManager* sound = SoundManager::Instance()) sound->EffReward();
}

void OrderManager::SellFish1(int i, int box) {
    GameManager* gm = GameManager::Instance();
    const auto s = static_cast<std::size_t>(i);
    TakeLine(i, box, gm->guestWantFishNum1[s], gm->guestWantFishCnt1[s]);
}

void OrderManager::SellFish2(int i, int box) {
    GameManager* gm = GameManager::Instance();
    const auto s = static_cast<std::size_t>(i);
    TakeLine(i, box, gm->guestWantFishNum2[s], gm->guestWantFishCnt2[s]);
}

// One box gives what it holds of the line's kind, up to what is still owed.
void OrderManager::TakeLine(int, int box, int& kind, int& count) {
    GameManager* gm = GameManager::Instance();
    if (gm->boxFishNum[At(box)] != kind) return;
    count -= gm->SellBoxFish(box, count);
}

// The count in the order plays no part here: a box of the wanted kind is asked for all it holds.
void OrderManager::SellFishAll(int i, int box) {
    GameManager* gm = GameManager::Instance();
    if (gm->boxFishNum[At(box)] != gm->guestWantFishNum1[At(i)]) return;
    gm->SellBoxFish(box, gm->boxFishCnt[At(box)]);
}

void OrderManager::GetGoldEff(int i, int cnt) {
    if (const engine::GameObject* from = RewardBox[static_cast<std::size_t>(i)]) {
        GoodsBurstFromWorld(GoldPrefab, from->transform().position(), GetTargetTran[0], cnt);
    }
}

void OrderManager::GetIceEff(int i, int cnt) {
    if (const engine::GameObject* from = RewardBox[static_cast<std::size_t>(i)]) {
        GoodsBurstFromWorld(IcePrefab, from->transform().position(), GetTargetTran[1], cnt);
    }
}

void OrderManager::OpenCancelPopup(int i) {
    SetActive(CancelPopup, true);
    // Kept for OrderCancel, which is called without a place.
    selectCancelGuest = i;
}

void OrderManager::OrderCancel() {
    GameManager* gm = GameManager::Instance();
    const auto s = static_cast<std::size_t>(selectCancelGuest);
    gm->orderSts[s] = kOrderCancelled;
    // The clock must be filled along with the state: left at 0, the next pass would end the wait
    // at once.
    gm->orderCoolTime[s] = kCancelWaitSeconds;
    SetActive(CancelPopup, false);
}

void OrderManager::CloseCancelPopup() {
    SetActive(CancelPopup, false);
}

void OrderManager::OpenAdsPopup(int i) {
    SetActive(AdsPopup, true);
    selectAdsGuest = i;
}

void OrderManager::GetAdsReward() {
    GameManager* gm = GameManager::Instance();
    const auto s = static_cast<std::size_t>(selectAdsGuest);
    AddWithin(gm->ice, 10, SaveRangeOf::ice);
    // The gift always flies from the middle place, wherever the guest stands.
    GetIceEff(1, 10);
    // Frees the place as an ordinary empty one, so the next guest is kArrivalSeconds away, with no
    // cancel wait.
    gm->orderCoolTime[s] = 0.0f;
    gm->orderSts[s] = kOrderEmpty;
    gm->adsGuestOn = false;
    gm->adsGuestSpwn = false;
    gm->adsGuestCoolTime = 0.0f;
    SetActive(AdsPopup, false);
}

// Unlike GetAdsReward, this leaves orderSts alone, so the guest keeps its place.
void OrderManager::CloseAdsPopup() {
    GameManager* gm = GameManager::Instance();
    gm->adsGuestOn = false;
    gm->adsGuestSpwn = false;
    gm->adsGuestCoolTime = 0.0f;
    SetActive(AdsPopup, false);
}

// Ends the wait of a place early: the countdown is dropped, but the kArrivalSeconds of an empty
// place still have to pass.
void OrderManager::AdsWait(int input) {
    GameManager* gm = GameManager::Instance();
    const auto s = static_cast<std::size_t>(input);
    gm->orderCoolTime[s] = 0.0f;
    gm->orderSts[s] = kOrderEmpty;
}

// Minutes wrap at 60, so 3660 seconds read 01.
std::string OrderManager::GetMinute(float _time) {
    return TwoDigits(std::fmod(_time / 60.0f, 60.0f));
}

std::string OrderManager::GetSecond(float _time) {
    return TwoDigits(std::fmod(_time, 60.0f));
}

}  // namespace icefish
