#pragma once

#include <array>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace icefish {

class RewardEmplPopup;

// The seven-day attendance track: claim a day that has come, then take it a second time with
// the day's bonus button. The seventh day hires an employee instead.
class AttendPopup final : public engine::Script<AttendPopup> {
public:
    static constexpr int kDays = 7;
    static constexpr int kRewardEmpl = 13;

    engine::GameObject* GoldPrefab = nullptr;
    engine::GameObject* DiaPrefab = nullptr;
    engine::GameObject* IcePrefab = nullptr;
    std::array<engine::Vector2, 3> GetTargetTran{};
    engine::GameObject* RewardEmplPopupObj = nullptr;
    RewardEmplPopup* rewardEmplPopup = nullptr;
    std::array<engine::GameObject*, 7> CompleteObj{};
    std::array<engine::GameObject*, 7> AdsRewardBtn{};
    std::array<engine::GameObject*, 7> RewardBtn{};

    void Update() override;
    void GetReward(int input);
    void GetAdsReward(int input);
    void GetGoldEff(int i, int cnt, engine::GameObject* prefab);

private:
    // Pays day `input` (0 to 5) once and leaves it in `state`.
    void PayDay(int input, int state);
};

}  // namespace icefish
