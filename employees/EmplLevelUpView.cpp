/*
 * Works out what an employee's next level costs, shows it and records which prices can be met. The
 * three flags are set before the button is, since CanPayLevelUp reads them, and they stay for the
 * owner to test when the button is tapped.
 */
#include "employees/EmplLevelUpView.h"

#include <array>

#include "core/GameLimits.h"
#include "core/GameManager.h"
#include "core/SceneRefs.h"

namespace icefish {

bool EmplLevelUpView::ShowLevelUp(const GameManager& gm, int emplNum, const std::string* caption) {
    const std::array<engine::GameObject*, 3> priceObj{LevelUpPriceObj1, LevelUpPriceObj2,
                                                      LevelUpPriceObj3};
    const std::array<engine::Text*, 3> priceText{LevelUpPriceText1, LevelUpPriceText2,
                                                 LevelUpPriceText3};
    const auto e = At(emplNum);
    const int level = gm.emplLevel[e];
    // Returns before the price tables are read, so they are not indexed with the top level here.
    if (level >= kMaxLevel) {
        if (LevelUpButton != nullptr) LevelUpButton->interactable = false;
        for (engine::GameObject* obj : priceObj) SetActive(obj, false);
        SetText(LevelUpText, "Max");
        for (engine::Text* text : priceText) SetText(text, "");
        return false;
    }
    const auto g = At(gm.emplRate[e]);
    // The entry at the current level is the price of the next one: level 3 reads entry 3 to reach
    // level 4.
    const auto L = At(level);
    const std::array<int, 3> price{gm.emplLevelPrice1[g][L], gm.emplLevelPrice2[g][L],
                                   gm.emplLevelPrice3[g][L]};
    // Only the top employees pay in fish of their own kind.
    const bool fishPrice = emplNum >= kFishPriceFrom;
    const std::array<bool, 3> shown{price[0] != 0, price[1] != 0, fishPrice && price[2] != 0};
    sts1 = gm.gold >= price[0];
    sts2 = gm.ice >= price[1];
    // Below kFishPriceFrom the third price counts as paid, or the button could stay off for a
    // price that is not shown.
    sts3 = !fishPrice || gm.fish[e] >= price[2];
    for (std::size_t i = 0; i < priceObj.size(); ++i) {
        SetActive(priceObj[i], shown[i]);
        SetText(priceText[i], std::to_string(price[i]));
    }
    SetActive(GoodsObj1, shown[0]);
    // Ice and fish share the second goods object, so either one shows it.
    SetActive(GoodsObj2, shown[1] || shown[2]);
    if (LevelUpButton != nullptr) LevelUpButton->interactable = CanPayLevelUp();
    if (caption != nullptr) SetText(LevelUpText, *caption);
    return true;
}

}  // namespace icefish
