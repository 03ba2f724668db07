/*
 * Turns a bonus number into one call on the manager that grants it. AdsReward stores the number in
 * rewardInput and RewardShow reads it back from there. A manager pointer that is null, or a number
 * with no case, makes the request do nothing.
 */
#include "services/ADSManager.h"

#include "orders/OrderManager.h"
#include "rewards/AttendPopup.h"
#include "rewards/RouletteManager.h"
#include "storage/BoxesMenu.h"
#include "weather/WeatherManager.h"

namespace icefish {

void ADSManager::AdsReward(int index) {
    rewardInput = index;
    RewardShow();
}

void ADSManager::RewardShow() {
    switch (rewardInput) {
        case 0:
            if (boxesMenu != nullptr) boxesMenu->BoxOpenAds();
            break;
        case 1:
            if (orderManager != nullptr) orderManager->GetAdsReward();
            break;
        case 2:
            if (rouletteManager != nullptr) rouletteManager->ClickAdsRoulette();
            break;
        case 3:
            if (weatherManager != nullptr) weatherManager->GetRainbow();
            break;
        case 4:
        case 5:
        case 6:
            // Numbers 4 to 6 become 0 to 2: 5 calls AdsWait(1).
            if (orderManager != nullptr) orderManager->AdsWait(rewardInput - 4);
            break;
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
        case 12:
            // Numbers 7 to 12 become 0 to 5: 9 calls GetAdsReward(2).
            if (attendPopup != nullptr) attendPopup->GetAdsReward(rewardInput - 7);
            break;
        default:
            break;
    }
}

}  // namespace icefish
