#pragma once

#include <array>

#include "core/GameLimits.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/SpriteLibrary.h"
#include "engine/Text.h"

namespace icefish {

// The storage menu's control panel: the selected box, its sale or opening, and the capacity
// step that applies to every box at once.
class BoxesMenu final : public engine::Script<BoxesMenu> {
public:
    static constexpr int kMaxUpgradePrice = 25;
    static constexpr int kUpgradePriceStep = 5;
    static constexpr float kIconStagger = 0.1f;

    int selectBoxNum = 0;
    engine::GameObject* GoldPrefab = nullptr;
    engine::GameObject* RainbowPrefab = nullptr;
    // Where the flying icons land: [0] gold, [1] rainbow fish.
    std::array<engine::Vector2, 2> GetTargetTran{};
    engine::GameObject* SellBox = nullptr;
    engine::GameObject* OpenBox = nullptr;
    engine::GameObject* AdsOpenBtn = nullptr;
    engine::Text* BoxOpenDiaText = nullptr;
    engine::Text* UpgradePriceText = nullptr;
    engine::Text* UpgradePerText = nullptr;
    engine::Text* FishCntText = nullptr;
    engine::Text* PriceCntText = nullptr;
    engine::Image* FishImage = nullptr;
    engine::Image* GoodsImage = nullptr;
    // [0] gold, [1] rainbow fish.
    std::array<engine::SpriteId, 2> GoodsSprite{};

    void Update() override;

    void SellFish();
    void BoxOpen();
    void BoxUpgrade();
    // Whether the player has the diamonds that opening the selected box costs; with no box
    // selected there is no price to miss.
    bool CanPayOpen() const;
    // Whether the tutorial lets boxes open and grow now: only once it is over. The buttons look
    // refused until then.
    static bool MayChangeBoxes();
    // Whether the player has the diamonds the next capacity step costs.
    bool CanPayUpgrade() const;
    void BoxOpenAds();
    void GetGoldEff(int cnt);
    void GetRainbowEff(int cnt);

private:
    // The selected box when it is one that can be opened now; 0 otherwise (after saying why).
    int OpenableSelection() const;
};

}  // namespace icefish
