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

    // The effect of this row's upgrade at a level, as the row shows it.
    std::string EffectText(const GameManager& gm, int level) const;

private:
    int* Level(GameManager& gm) const;
};

}  // namespace icefish
