#pragma once

#include "sim/Bot.h"

namespace icefish {

// Plays like the idle bot and spends everything at once on the cheapest thing it can buy.
class GreedyBot final : public Bot {
protected:
    void Play() override {
        CollectPiles();
        MakeRoom();
        BuyCheapest();
        PlaceIdleEmployees();
    }
};

}  // namespace icefish
