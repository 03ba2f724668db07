#pragma once

#include <array>
#include <string>

#include "core/GameLimits.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Text.h"

namespace icefish {

class Guest;

// The three places at the counter: each waits, receives a guest with an order, and is freed
// when the order is paid or the guest is sent away.
class OrderManager final : public engine::Script<OrderManager> {
public:
    static constexpr float kArrivalSeconds = 5.0f;
    // After a guest is sent away: the longest wait there is.
    static constexpr float kCancelWaitSeconds = kOrderWaitSeconds;

    engine::GameObject* GoldPrefab = nullptr;
    engine::GameObject* IcePrefab = nullptr;
    std::array<engine::Vector2, 2> GetTargetTran{};
    std::array<engine::GameObject*, 3> GuestObj{};
    std::array<Guest*, 3> Guests{};
    std::array<engine::GameObject*, 3> RewardBox{};
    std::array<engine::GameObject*, 3> WaitObj{};
    std::array<engine::Text*, 3> WaitTimeText{};
    engine::GameObject* CancelPopup = nullptr;
    engine::GameObject* AdsPopup = nullptr;
    bool getSts1 = false;
    bool getSts2 = false;
    bool getSts3 = false;
    int ran = 0;
    int selectCancelGuest = 0;
    int selectAdsGuest = 0;

    void Update() override;
    void SetGuest(int i);
    static std::string GetMinute(float _time);
    static std::string GetSecond(float _time);

    void SellFish(int i, int guestNum);
    void SellFish1(int i, int box);
    void SellFish2(int i, int box);
    void SellFishAll(int i, int box);
    void GetGoldEff(int i, int cnt);
    void GetIceEff(int i, int cnt);
    void OpenCancelPopup(int i);
    void OrderCancel();
    void CloseCancelPopup();
    void OpenAdsPopup(int i);
    void GetAdsReward();
    void CloseAdsPopup();
    void AdsWait(int input);

private:
    void DrawOrder(int i);
    int DrawKind(int tier);
    int DrawCount(const std::array<int, 11>& table, int width);
    void KeepTutorialOrderServable();
    void TakeLine(int i, int box, int& kind, int& count);
};

}  // namespace icefish
