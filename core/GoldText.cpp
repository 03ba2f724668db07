#include "core/GoldText.h"

#include <fmt/format.h>

#include "core/GameManager.h"

namespace icefish {

void GoldText::Update() {
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr || GoldCntText == nullptr) return;
    switch (goldNum) {
        case 0:
            GoldCntText->SetText(gm->GetCoinText(gm->gold));
            break;
        case 1:
            GoldCntText->SetText(fmt::format("{}", gm->dia));
            break;
        case 2:
            GoldCntText->SetText(fmt::format("{}", gm->ice));
            break;
        case 3:
            GoldCntText->SetText(fmt::format("{}", gm->rainbowFish));
            break;
        default:
            break;
    }
}

}  // namespace icefish
