#pragma once

#include <array>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Text.h"
#include "rewards/RoulettePieceData.h"

namespace icefish {

class Roulette;

// The roulette popup: the free and bonus spins, their counters and timer, and the prizes.
class RouletteManager final : public engine::Script<RouletteManager> {
public:
    static constexpr int kMaxFreeSpins = 2;
    static constexpr int kMaxBonusSpins = 5;

    Roulette* roulette = nullptr;
    engine::GameObject* GoldPrefab = nullptr;
    engine::GameObject* DiaPrefab = nullptr;
    engine::GameObject* IcePrefab = nullptr;
    engine::GameObject* RainbowPrefab = nullptr;
    std::array<engine::Vector2, 4> GetTargetTran{};
    engine::Text* TimeText = nullptr;
    engine::Text* AdsCntText = nullptr;
    engine::Text* GetCntText = nullptr;
    engine::Button* AdsButton = nullptr;
    engine::Button* GetButton = nullptr;
    bool spin = false;

    void Update() override;
    void ClickGetRoulette();
    void ClickAdsRoulette();
    void EndOfSpin(const RoulettePieceData& selectedData);
    void GetGoldEff(int i, int cnt, engine::GameObject* prefab);

    // What the wheel's segment `index` pays: its amount (0 beyond the prizes), and that amount
    // with what it is, as the callout names it ("50 rainbow fish"; "" beyond the prizes).
    static int PrizeAmount(int index);
    static std::string PrizeText(int index);

    static std::string GetMinute(float t);
    static std::string GetSecond(float t);

private:
    void StartSpin();
};

}  // namespace icefish
