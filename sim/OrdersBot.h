#pragma once

#include "sim/Bot.h"

namespace icefish {

// Serves every guest it can before it sells, and buys like the greedy bot.
class OrdersBot final : public Bot {
  protected:
    void Play() override {
        CollectPiles();
        ServeGuests();
        SellFullBoxes();
        for (int purchases = 0; purchases < 3 && BuyCheapest(); ++purchases) {
        }
        PlaceIdleEmployees();
    }
};

}  // namespace icefish
