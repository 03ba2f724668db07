#pragma once

#include "engine/Behaviour.h"

namespace icefish {

class AttendPopup;
class BoxesMenu;
class OrderManager;
class RouletteManager;
class WeatherManager;

// Every bonus button asks for its bonus here by index; the index picks the one operation that
// grants it.
class ADSManager final : public engine::Script<ADSManager> {
public:
    int rewardInput = 0;
    BoxesMenu* boxesMenu = nullptr;
    OrderManager* orderManager = nullptr;
    RouletteManager* rouletteManager = nullptr;
    WeatherManager* weatherManager = nullptr;
    AttendPopup* attendPopup = nullptr;

    void AdsReward(int index);
    void RewardShow();
};

}  // namespace icefish
