#pragma once

#include "sim/Bot.h"

namespace icefish {

// Serves every guest it can before it sells, and buys like the greedy bot.
class OrdersBot final : public Bot {
protected:
    void Play() override {
        CollectPiles();
        ServeGuests();
        MakeRoom();
        BuyCheapest();
        PlaceIdleEmployees();
    }
};

}  // namespace icefish
