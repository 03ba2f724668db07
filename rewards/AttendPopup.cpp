/*
 * Shows the attendance track and pays its rewards. Update copies each day's state from GameManager
 * to that day's three objects, and the two claim methods move the state on, so a claim shows at
 * the next Update. Days 0 to 5 can go through PayDay twice, first from GetReward and then from
 * GetAdsReward; day 6 is handled apart and pays no currency.
 */
#include "rewards/AttendPopup.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/GameStates.h"
#include "core/Saturating.h"
#include "core/SceneRefs.h"
#include "effects/GoodsBurst.h"
#include "employees/RewardEmplPopup.h"

namespace icefish {
namespace {

// The order matches GetTargetTran and the prefab list in PayDay, not the field order of DayReward.
enum Counter { kGoldCounter, kDiaCounter, kIceCounter };

struct DayReward {
    int gold;
    int ice;
    int dia;
    int counter;
};

// Day 4 pays 25 ice on the claim and 25 more on the bonus, with counter choosing the icon that
// flies.
constexpr std::array<DayReward, 6> kDayRewards{{
    {100, 0, 0, kGoldCounter},
    {0, 10, 0, kIceCounter},
    {0, 0, 50, kDiaCounter},
    {1000, 0, 0, kGoldCounter},
    {0, 25, 0, kIceCounter},
    {0, 0, 150, kDiaCounter},
}};

}  // namespace

void AttendPopup::Update() {
    const GameManager* gm = GameManager::Instance();
    for (std::size_t i = 0; i < kDays; ++i) {
        const int state = gm->AttendSts[i];
        // A state outside the known range leaves the day's objects as they were.
        if (state < kDayLocked || state > kDayDone) continue;
        SetActive(CompleteObj[i], state == kDayDone);
        SetActive(AdsRewardBtn[i], state == kDayBonusOpen);
        SetActive(RewardBtn[i], state == kDayClaimable);
    }
}

void AttendPopup::GetReward(int input) {
    GameManager* gm = GameManager::Instance();
    if (SoundManager* sound = SoundManager::Instance()) sound->EffReward();
    if (input >= 0 && input <= 5) {
        PayDay(input, kDayBonusOpen);
        return;
    }
    if (input != 6) return;
    // There is no bonus step here: the day goes straight to done.
    gm->AttendSts[6] = kDayDone;
    gm->emplLevel[kRewardEmpl] = 1;
    SetActive(RewardEmplPopupObj, true);
    if (rewardEmplPopup != nullptr) rewardEmplPopup->InitPopup(kRewardEmpl);
}

void AttendPopup::GetAdsReward(int input) {
    if (SoundManager* sound = SoundManager::Instance()) sound->EffReward();
    if (input >= 0 && input <= 5) PayDay(input, kDayDone);
}

void AttendPopup::PayDay(int input, int state) {
    GameManager* gm = GameManager::Instance();
    // The table has six entries, so input must be 0 to 5, as both callers check.
    const DayReward& reward = kDayRewards[static_cast<std::size_t>(input)];
    gm->AttendSts[static_cast<std::size_t>(input)] = state;
    gm->gold += reward.gold;
    AddWithin(gm->ice, reward.ice, SaveRangeOf::ice);
    AddWithin(gm->dia, reward.dia, SaveRangeOf::dia);
    std::array<engine::GameObject*, 3> prefabs{GoldPrefab, DiaPrefab, IcePrefab};
    GetGoldEff(reward.counter, 5, prefabs[static_cast<std::size_t>(reward.counter)]);
}

void AttendPopup::GetGoldEff(int i, int cnt, engine::GameObject* prefab) {
    if (i < 0 || i >= static_cast<int>(GetTargetTran.size())) return;
    GoodsBurst(prefab, transform().position(), GetTargetTran[static_cast<std::size_t>(i)], cnt);
}

}  // namespace icefish
