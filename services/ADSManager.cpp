#include "services/ADSManager.h"

namespace icefish {

void ADSManager::AdsReward(int index) {
    rewardInput = index;
    RewardShow();
}

void ADSManager::RewardShow() {}

}  // namespace icefish
