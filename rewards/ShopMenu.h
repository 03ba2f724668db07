#pragma once

#include <array>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Slider.h"
#include "engine/Text.h"

namespace icefish {

// The gem shop: six fixed offers of gold and ice for gems, on two pages that slide into view.
class ShopMenu final : public engine::Script<ShopMenu> {
public:
    int selectPage = 0;
    std::array<engine::GameObject*, 2> PageObj{};
    std::array<engine::Text*, 2> PageBtnText{};
    engine::Slider* pageSlider = nullptr;
    std::array<engine::Color, 2> PageBtnColor{};
    float scrollSpeed = 4.0f;
    float scrollX = 0.0f;
    bool scrollSts = false;

    void Start() override;
    void Update() override;
    void PageInit();
    void ClickPageButton(int input);
    void DiaReward(std::string_view input);
    // Whether the player has the gems the offer of that name costs; false for no such offer.
    bool CanBuy(std::string_view input) const;
};

}  // namespace icefish
