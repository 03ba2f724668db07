#pragma once

#include <array>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/SpriteLibrary.h"
#include "engine/Text.h"

namespace icefish {

class BoxesMenu;

// One storage box tile: its fish, its count, or its lock; a tap selects it.
class StoreBox final : public engine::Script<StoreBox> {
public:
    int boxNum = 0;
    BoxesMenu* boxesMenu = nullptr;
    engine::Image* BoxImage = nullptr;
    engine::GameObject* FishObject = nullptr;
    engine::Image* FishImage = nullptr;
    engine::Text* FishNameText = nullptr;
    engine::Text* CntText = nullptr;
    engine::GameObject* LockObj = nullptr;
    engine::GameObject* UnLockObj = nullptr;
    engine::Image* UnLockImage = nullptr;
    // [0] normal, [1] selected.
    std::array<engine::SpriteId, 2> BoxSprite{};
    std::array<engine::SpriteId, 2> LockBoxSprite{};
    // How full the box is (count over capacity), and the gem price on an openable box.
    engine::Image* CntGage = nullptr;
    engine::Text* PriceText = nullptr;

    void Start() override;
    void Update() override;

    void ClickBox();
};

}  // namespace icefish
