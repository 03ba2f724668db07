#pragma once

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InBack,
    OutBack,
    OutBounce,
};

// The tweens' easing when none is given.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Maps progress 0..1 to eased progress; every curve starts at 0 and ends at 1.
float Evaluate(Ease ease, float t);

}  // namespace engine
