#pragma once

#include <string>

#include "core/GameLimits.h"
#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace icefish {

class GameManager;

// One fishing upgrade row: 0 bait time, 1 double catch, 2 rainbow fish.
class UpgradeBox final : public engine::Script<UpgradeBox> {
public:
    int boxNum = 0;
    engine::Text* PerText = nullptr;
    engine::GameObject* GetGoldBtn = nullptr;
    engine::GameObject* GetIceBtn = nullptr;
    engine::Text* GoldPriceText = nullptr;
    engine::Text* IcePriceText = nullptr;
    engine::Button* UpButton = nullptr;
    // The level, and the effect one level up ("MAX" once there is none).
    engine::Text* LevelText = nullptr;
    engine::Text* NextPerText = nullptr;

    void Update() override;

    void Upgrade();

    // Whether the row has a level above its own to buy (it has none at the top level).
    bool HasNextLevel() const;
    // Whether the player has the gold and ice the next level costs; false without a next level.
    bool CanPay() const;

    // The effect of this row's upgrade at a level, as the row shows it.
    std::string EffectText(const GameManager& gm, int level) const;

private:
    const int* Level(const GameManager& gm) const;
    int* Level(GameManager& gm) const;
};

}  // namespace icefish
