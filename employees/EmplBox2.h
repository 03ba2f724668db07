#pragma once

#include <array>

#include "core/GameLimits.h"
#include "employees/EmplCard.h"
#include "employees/EmplLevelUpView.h"
#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace icefish {

class EmplMenu;

// One employee's row of the staff menu: the hire offers while locked, the working figures and
// the level-up once hired.
class EmplBox2 final : public engine::Script<EmplBox2>, public EmplCard, public EmplLevelUpView {
public:
    // The currencies an employee can be hired for, one offer button each.
    enum class HirePay { Ice, Dia, RainbowFish };

    int emplNum = 0;
    EmplMenu* emplMenu = nullptr;
    engine::GameObject* OpenBoxObj = nullptr;
    engine::GameObject* LockBoxObj = nullptr;
    engine::GameObject* GetIceBtn = nullptr;
    engine::GameObject* GetDiaBtn = nullptr;
    engine::GameObject* GetFishBtn = nullptr;
    engine::Text* PriceIceText = nullptr;
    engine::Text* PriceDiaText = nullptr;
    engine::Text* PriceFishText = nullptr;
    engine::GameObject* LevelUpBtn = nullptr;
    engine::GameObject* LevelUpList = nullptr;

    void Update() override;
    void GetEmplIce();
    void GetEmplDia();
    void GetEmplFish();
    void EmplLevelUp();

    // Whether the player has what hiring this employee costs in `pay`.
    bool CanPayHire(HirePay pay) const;
    // Whether the tutorial lets the hire in `pay`, and the level-up, act now: after it, and the
    // ice hire at its step 8. The buttons look refused while it does not.
    static bool MayHire(HirePay pay);
    static bool MayLevelUp();

private:
    void ShowHired(int grade, int level);
    bool Hire(HirePay pay);
};

}  // namespace icefish
