#pragma once

#include "sim/Bot.h"

namespace icefish {

// Plays like the idle bot and spends everything at once on the cheapest thing it can buy.
class GreedyBot final : public Bot {
  protected:
    void Play() override {
        CollectPiles();
        SellFullBoxes();
        for (int purchases = 0; purchases < 3 && BuyCheapest(); ++purchases) {
        }
        PlaceIdleEmployees();
    }
};

}  // namespace icefish
