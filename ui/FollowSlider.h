#pragma once

#include "engine/Behaviour.h"
#include "engine/Slider.h"
#include "engine/Transform.h"

namespace icefish {

// Scene decoration: slides its own object sideways with a slider's value, so a row of pages
// scrolls as the value runs from 0 to 1.
class FollowSlider final : public engine::Script<FollowSlider> {
public:
    engine::Slider* slider = nullptr;
    float distance = 0.0f;  // how far the object moves over the whole range

    void LateUpdate() override {
        if (slider != nullptr) transform().localPosition.x = -distance * slider->normalizedValue();
    }
};

}  // namespace icefish
