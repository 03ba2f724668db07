#pragma once

#include <array>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/SpriteLibrary.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

namespace icefish {

class OrderManager;

// The guest standing at one place of the counter: draws it with its order and reward, and turns
// a tap into serving, sending away, or the bonus guest's offer.
class Guest final : public engine::Script<Guest> {
public:
    OrderManager* orderManager = nullptr;
    int guestNum = 0;
    int i = 0;
    engine::SpriteRenderer* GuestImage = nullptr;
    std::vector<engine::SpriteId> GuestSprite;
    engine::GameObject* OrderFish1 = nullptr;
    engine::GameObject* OrderFish2 = nullptr;
    engine::SpriteRenderer* OrderFishImage1 = nullptr;
    engine::SpriteRenderer* OrderFishImage2 = nullptr;
    engine::Text* OrderFishCntText1 = nullptr;
    engine::Text* OrderFishCntText2 = nullptr;
    engine::GameObject* AdsFish = nullptr;
    engine::GameObject* AllFish = nullptr;
    engine::SpriteRenderer* AllFishImage = nullptr;
    engine::Text* RewardGoldText = nullptr;
    engine::Text* RewardIceText = nullptr;
    engine::GameObject* RewardGoldObj = nullptr;
    engine::GameObject* RewardIceObj = nullptr;
    engine::GameObject* AdsBoxObj = nullptr;
    std::array<engine::Color, 2> TextColor{};
    bool orderSts1 = false;
    bool orderSts2 = false;
    int tempGold = 0;
    int tempIce = 0;

    void Update() override;
    void SetGuest();
    void SetGuestAll();
    void ClickGuest();

private:
    bool SetLine(engine::GameObject* line, engine::SpriteRenderer* image, engine::Text* count,
                 int kind, int wanted);
};

}  // namespace icefish
