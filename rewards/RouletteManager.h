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

class GoldText;
class Roulette;

// The roulette popup: the free and bonus spins, their counters and timer, and the prizes. A
// spin's prize is drawn and paid when the spin is pressed, so a game closed while the wheel
// turns keeps it; the currency counters, the callout and the flying icons show it when the
// wheel stops.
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
    // The top bar's currency counters, in GetTargetTran order: they hold a prize back while the
    // wheel turns.
    std::array<GoldText*, 4> counters{};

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
    // Shows or hides a paid prize on its counter.
    void HoldBack(int index, bool held);
};

}  // namespace icefish
