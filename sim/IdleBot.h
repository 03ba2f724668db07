#pragma once

#include "sim/Bot.h"

namespace icefish {

// Collects the piles and sells boxes to make room, nothing else.
class IdleBot final : public Bot {
protected:
    void Play() override {
        CollectPiles();
        MakeRoom();
    }
};

}  // namespace icefish
