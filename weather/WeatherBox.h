#pragma once

#include <array>

#include "engine/Behaviour.h"
#include "engine/Image.h"
#include "engine/SpriteLibrary.h"

namespace icefish {

// One forecast slot. It only carries what the slot shows; WeatherManager draws the forecast.
class WeatherBox final : public engine::Script<WeatherBox> {
public:
    int boxNum = 0;
    int weatherNum = 0;
    engine::Image* WeatherImage = nullptr;
    std::array<engine::SpriteId, 5> WeatherSprite{};
};

}  // namespace icefish
