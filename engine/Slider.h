#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

// A bar with a marker, sized by the RectSize of its object; it only shows its value.
class Slider final : public Widget<Slider> {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    Color trackColor = Color::Hex(0x2E5C8A);
    Color fillColor = Color::Hex(0x7FD4FF);
    Color handleColor = Color::White();
    bool showFill = true;
    bool showHandle = true;

    float value() const { return value_; }
    void SetValue(float value) {
        value_ = value < minValue ? minValue : (value > maxValue ? maxValue : value);
    }
    void SetMaxValue(float max) {
        maxValue = max;
        SetValue(value_);
    }
    // The value as a fraction of the bar, 0..1.
    float normalizedValue() const {
        return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
    }

private:
    float value_ = 0.0f;
};

}  // namespace engine
