#pragma once

#include <array>

#include "core/GameLimits.h"
#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace icefish {

class EmplMenu;

// One employee's row of the staff menu: the hire offers while locked, the working figures and
// the level-up once hired.
class EmplBox2 final : public engine::Script<EmplBox2> {
public:
    // The currencies an employee can be hired for, one offer button each.
    enum class HirePay { Ice, Dia, RainbowFish };

    int emplNum = 0;
    EmplMenu* emplMenu = nullptr;
    engine::GameObject* OpenBoxObj = nullptr;
    engine::GameObject* LockBoxObj = nullptr;
    engine::Image* EmplImage = nullptr;
    engine::Text* EmplNameText = nullptr;
    engine::Text* EmplSpeedText = nullptr;
    engine::Text* EmplBoxSizeText = nullptr;
    engine::Text* EmplBaitCntText = nullptr;
    std::array<engine::GameObject*, 4> EmplFishPerObj{};
    std::array<engine::Text*, 4> EmplFishPerText{};
    engine::GameObject* GetIceBtn = nullptr;
    engine::GameObject* GetDiaBtn = nullptr;
    engine::GameObject* GetFishBtn = nullptr;
    engine::Text* PriceIceText = nullptr;
    engine::Text* PriceDiaText = nullptr;
    engine::Text* PriceFishText = nullptr;
    engine::GameObject* LevelUpBtn = nullptr;
    engine::GameObject* LevelUpList = nullptr;
    engine::Text* EmplLevelText = nullptr;
    engine::Text* LevelUpPriceText1 = nullptr;
    engine::Text* LevelUpPriceText2 = nullptr;
    engine::Text* LevelUpPriceText3 = nullptr;
    engine::GameObject* LevelUpPriceObj1 = nullptr;
    engine::GameObject* LevelUpPriceObj2 = nullptr;
    engine::GameObject* LevelUpPriceObj3 = nullptr;
    engine::GameObject* GoodsObj1 = nullptr;
    engine::GameObject* GoodsObj2 = nullptr;
    engine::Button* LevelUpButton = nullptr;
    engine::Text* LevelUpText = nullptr;
    std::array<engine::GameObject*, 5> CanFishObj{};
    std::array<engine::Image*, 5> CanFishImage{};

    void Update() override;
    void GetEmplIce();
    void GetEmplDia();
    void GetEmplFish();
    void EmplLevelUp();

    // Whether the player has what hiring this employee costs in `pay`.
    bool CanPayHire(HirePay pay) const;

private:
    void ShowHired(int grade, int level);
    bool Hire(HirePay pay);

    bool sts1 = false;
    bool sts2 = false;
    bool sts3 = false;
};

}  // namespace icefish
