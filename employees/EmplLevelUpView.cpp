#include "employees/EmplLevelUpView.h"

#include "core/GameLimits.h"
#include "core/GameManager.h"
#include "core/SceneRefs.h"

namespace icefish {

bool EmplLevelUpView::Show(const GameManager& gm, int emplNum, bool& sts1, bool& sts2,
                           bool& sts3) const {
    const auto e = At(emplNum);
    const int level = gm.emplLevel[e];
    if (level >= kMaxLevel) {
        if (button != nullptr) button->interactable = false;
        for (engine::GameObject* obj : priceObj) SetActive(obj, false);
        SetText(caption, "Max");
        for (engine::Text* text : priceText) SetText(text, "");
        return false;
    }
    const auto g = At(gm.emplRate[e]);
    const auto L = At(level);
    const std::array<int, 3> price{gm.emplLevelPrice1[g][L], gm.emplLevelPrice2[g][L],
                                   gm.emplLevelPrice3[g][L]};
    // Only the top employees pay in fish of their own kind.
    const bool fishPrice = emplNum >= kFishPriceFrom;
    const std::array<bool, 3> shown{price[0] != 0, price[1] != 0, fishPrice && price[2] != 0};
    sts1 = gm.gold >= price[0];
    sts2 = gm.ice >= price[1];
    sts3 = !fishPrice || gm.fish[e] >= price[2];
    for (std::size_t i = 0; i < priceObj.size(); ++i) {
        SetActive(priceObj[i], shown[i]);
        SetText(priceText[i], std::to_string(price[i]));
    }
    SetActive(goodsObj1, shown[0]);
    SetActive(goodsObj2, shown[1] || shown[2]);
    if (button != nullptr) button->interactable = sts1 && sts2 && sts3;
    if (levelUpCaption != nullptr) SetText(caption, *levelUpCaption);
    return true;
}

}  // namespace icefish
