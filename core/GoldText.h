#pragma once

#include <gmpxx.h>

#include "engine/Behaviour.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace icefish {

// A counter label for one currency: 0 gold (short form), 1 gems, 2 ice, 3 rainbow fish.
class GoldText final : public engine::Script<GoldText> {
public:
    int goldNum = 0;
    engine::Image* GoldImage = nullptr;
    engine::Text* GoldCntText = nullptr;
    // Paid already but not shown yet: a prize on its way to the counter (the wheel's, while it
    // still turns). The counter shows the amount less this, never below 0.
    mpz_class held = 0;

    void Update() override;
};

}  // namespace icefish
