#pragma once

#include <gmpxx.h>

#include "engine/Application.h"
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

private:
    // What the gold label was made from, so that its text is made again only when gold
    // changes: an amount of thousands of digits takes long to turn into text.
    mpz_class shownGold_;
    mpz_class shownHeld_;
    engine::NumberFormat shownFormat_;
    bool shown_ = false;
};

}  // namespace icefish
