#pragma once

#include <array>

#include "core/GameLimits.h"
#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/SpriteLibrary.h"
#include "engine/Text.h"

namespace icefish {

// The weather at the top of the screen: the current weather's countdown, the forecast of the
// next three, and the rainbow weather the bonus grants.
class WeatherManager final : public engine::Script<WeatherManager> {
public:
    static constexpr float kWeatherSeconds = icefish::kWeatherSeconds;
    static constexpr float kChangeSeconds = 1.0f;
    static constexpr int kRainbowWeather = 4;

    engine::GameObject* RainbowBuffObj = nullptr;
    std::array<engine::GameObject*, 4> WeatherFishTypeObj{};
    engine::GameObject* TimeGageObj = nullptr;
    engine::Image* TimeGage = nullptr;
    engine::Text* TimeText = nullptr;
    std::array<engine::Color, 5> GageColor{};
    std::array<engine::Image*, 4> WeatherImage{};
    std::array<engine::SpriteId, 5> WeatherSprite{};
    bool change = false;
    engine::Animator* TopBoxAni = nullptr;

    void Update() override;
    void ChangeWeather();
    void GetRainbow();

private:
    void ShowIcons();
};

}  // namespace icefish
