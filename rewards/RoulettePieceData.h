#pragma once

#include <string>

#include "engine/SpriteLibrary.h"

namespace icefish {

// One segment of the prize wheel, as the scene fills it in. The wheel sets `index` and
// `weight` when it lays itself out.
struct RoulettePieceData {
    engine::SpriteId icon = 0;
    std::string description;
    int chance = 100;
    int index = 0;
    int weight = 0;
};

}  // namespace icefish
