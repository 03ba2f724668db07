#pragma once

#include <array>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Slider.h"
#include "engine/SpriteLibrary.h"

namespace icefish {

// The timing game: a marker runs to and fro along a bar; a tap stops it, and a stop inside
// one of the three zones pays that zone's small prize. A new round starts two seconds later.
class MiniGame final : public engine::Script<MiniGame> {
public:
    static constexpr float kPauseSeconds = 2.0f;

    engine::Slider* FishSlider = nullptr;
    std::array<engine::SpriteId, 2> RewardGoldSprite{};
    std::array<engine::GameObject*, 3> RewardFishObj{};
    std::array<engine::Image*, 3> RewardFishImage{};
    std::array<engine::GameObject*, 3> RewardGoldObj{};
    std::array<engine::Image*, 3> RewardGoldImage{};
    std::array<int, 3> RewardNum{};
    float fishingTime = 0.0f;
    bool left = false;
    bool stop = true;
    float stopTime = kPauseSeconds;
    float maxTime = 1.0f;
    std::array<std::array<float, 2>, 3> target{};
    float speed = 1.0f;
    int ran = 0;
    int ran2 = 1;
    // The prize code the last stop won, -1 when it missed every zone.
    int lastPrize = -1;

    void Start() override;
    void Update() override;
    void ClickFish();
    void InitMiniGame();

    // What a prize code pays, as the result callout says it: "+6 gold"; "" for no such code.
    static std::string PrizeText(int prize);

private:
    void StartRound();
};

}  // namespace icefish
