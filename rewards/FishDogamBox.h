#pragma once

#include <array>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Text.h"

namespace icefish {

// One entry of the fish book: a silhouette until the kind is caught, then the sales towards
// the entry's next level and, once they reach it, the claim button.
class FishDogamBox final : public engine::Script<FishDogamBox> {
public:
    // Levels past the last column keep asking for its target.
    static constexpr int kLastTargetLevel = 13;
    static constexpr int kLastGemKind = 18;

    int fishNum = 1;
    engine::GameObject* DiaPrefab = nullptr;
    engine::GameObject* RainbowPrefab = nullptr;
    std::array<engine::Vector2, 2> GetTargetTran{};
    engine::Image* BoxImage = nullptr;
    engine::GameObject* RewardBtnDia = nullptr;
    engine::GameObject* RewardBtnFish = nullptr;
    engine::Image* FishImage = nullptr;
    engine::Text* NameText = nullptr;
    engine::Text* CntText = nullptr;
    engine::GameObject* GageObj = nullptr;
    engine::Image* Gage = nullptr;
    int cntMax = 0;

    void Update() override;
    void GetReward();
    void GetDiaEff(int cnt);
    void GetRainbowEff(int cnt);

    // The number of sales the kind's current level asks for.
    static int Target(int kind);
};

}  // namespace icefish
