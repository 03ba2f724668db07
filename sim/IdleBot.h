#pragma once

#include "sim/Bot.h"

namespace icefish {

// Collects the piles and sells full boxes, nothing else.
class IdleBot final : public Bot {
  protected:
    void Play() override {
        CollectPiles();
        SellFullBoxes();
    }
};

}  // namespace icefish
